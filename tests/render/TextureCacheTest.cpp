#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "render/Image.h"
#include "render/NullRenderBackend.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "TestSupport.h"

using namespace engine;

namespace {

// Pictures of 16 x 16 pixels (1 KiB each) on disk, and a cache bounded at two and a half of them.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    Director::getInstance()->setRenderBackend(std::make_unique<NullRenderBackend>(Size(64, 64)));
    cache()->setByteLimit(2560);
    for (const char* name : {"a", "b", "c", "d"}) {
      Image picture(16, 16);
      picture.pixels()[0] = static_cast<uint8_t>(name[0]);  // not one colour
      ASSERT_TRUE(picture.saveToPNG(path(name)));
    }
  }
  void TearDown() override {
    cache()->setByteLimit(TextureCache::kDefaultByteLimit);
    Director::getInstance()->reset();
  }
  static TextureCache* cache() { return Director::getInstance()->getTextureCache(); }
  std::string path(const std::string& name) const { return dir_.path() + name + ".png"; }
  Texture2D* load(const std::string& name) { return cache()->addImage(path(name)); }
  bool held(const std::string& name) const { return cache()->getTextureForKey(path(name)) != nullptr; }
  static void endFrame() { AutoreleasePool::getInstance().clear(); }

  testing_support::TempWritableDir dir_;
};

TEST_F(TextureCacheTest, UnusedTexturesGoLeastRecentlyAskedForFirst) {
  load("a");
  load("b");
  endFrame();
  ASSERT_NE(load("a"), nullptr);  // asked for again: b is now the older
  endFrame();
  load("c");
  EXPECT_TRUE(held("a"));
  EXPECT_FALSE(held("b"));
  EXPECT_TRUE(held("c"));
  EXPECT_LE(cache()->getBytes(), cache()->getByteLimit());
  endFrame();
  // Dropped is not lost: it loads again when asked for.
  EXPECT_NE(load("b"), nullptr);
  EXPECT_TRUE(held("b"));
}

TEST_F(TextureCacheTest, TexturesInUseStayPastTheBound) {
  RefPtr<Texture2D> a = load("a");
  RefPtr<Texture2D> b = load("b");
  endFrame();
  load("c");
  load("d");
  endFrame();
  EXPECT_TRUE(held("a"));
  EXPECT_TRUE(held("b"));
  EXPECT_EQ(cache()->getTextureForKey(path("a")), a.get());
  // Once nobody holds them, the next load brings the cache back within its bound.
  a = nullptr;
  b = nullptr;
  load("c");
  EXPECT_LE(cache()->getBytes(), cache()->getByteLimit());
}

TEST_F(TextureCacheTest, ATextureHandedOutLastsTheFrame) {
  load("a");
  endFrame();
  Texture2D* a = load("a");  // held by nobody but the caller, for now
  load("b");
  load("c");
  load("d");
  EXPECT_EQ(cache()->getTextureForKey(path("a")), a);
  EXPECT_EQ(a->getPixelsWide(), 16);
  endFrame();
  load("b");
  EXPECT_FALSE(held("a"));
}

}  // namespace

namespace {

// Pictures decoded ahead on the workers come out as a decode on the spot would; one that cannot
// be decoded there is logged and missing, as it would be without the workers.
TEST_F(TextureCacheTest, PicturesDecodedAheadAreTheSameAndABadOneIsMissing) {
  {
    std::FILE* bad = std::fopen(path("bad").c_str(), "wb");
    ASSERT_NE(bad, nullptr);
    std::fputs("\x89PNG\r\n\x1a\n not a picture", bad);
    std::fclose(bad);
  }
  testing_support::LogCapture log;
  cache()->setByteLimit(TextureCache::kDefaultByteLimit);
  cache()->decodeAhead({path("a"), path("bad"), path("b"), path("nowhere")});
  EXPECT_NE(load("b"), nullptr);
  EXPECT_EQ(load("bad"), nullptr);
  EXPECT_TRUE(log.contains("cannot decode"));
  Texture2D* a = load("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getPixelsWide(), 16);
  EXPECT_EQ(a->getPixelsHigh(), 16);
  EXPECT_EQ(load("nowhere"), nullptr);
}

}  // namespace
