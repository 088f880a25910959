#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <thread>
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
using namespace std::chrono_literals;

namespace {

// Pictures of 16 x 16 pixels (1 KiB each) on disk.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    Director::getInstance()->setRenderBackend(std::make_unique<NullRenderBackend>(Size(64, 64)));
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      Image picture(16, 16);
      picture.pixels()[0] = static_cast<uint8_t>(name[0]);  // not one colour
      ASSERT_TRUE(picture.saveToPNG(path(name)));
    }
  }
  void TearDown() override {
    nodes_.clear();
    cache()->setByteLimit(TextureCache::kDefaultByteLimit);
    cache()->setUnusedFloor(TextureCache::kDefaultUnusedFloor);
    Director::getInstance()->reset();
  }
  static TextureCache* cache() { return Director::getInstance()->getTextureCache(); }
  std::string path(const std::string& name) const { return dir_.path() + name + ".png"; }
  Texture2D* load(const std::string& name) { return cache()->addImage(path(name)); }
  bool held(const std::string& name) const { return cache()->getTextureForKey(path(name)) != nullptr; }
  static void endFrame() { AutoreleasePool::getInstance().clear(); }
  // Until the workers have decoded every picture still asked ahead (each 1 KiB).
  void awaitAhead(const std::string& names) {
    size_t expected = 0;
    for (char name : names) {
      const std::string key = path(std::string(1, name));
      expected += (held(std::string(1, name)) || cache()->isDecodingAhead(key)) ? 1024 : 0;
    }
    for (int i = 0; i < 5000 && cache()->getBytes() < expected; ++i) std::this_thread::sleep_for(1ms);
  }
  // Steps, blank-separated: "a" asks for a (the caller keeps it to the end of the frame), "a+"
  // asks for it and a node keeps it, "a-" the node lets it go, "~a" asks for it ahead and waits
  // for its decode, "^" makes textures of every picture decoded ahead, "|" ends the frame.
  void play(const std::string& steps) {
    std::istringstream words(steps);
    for (std::string word; words >> word;) {
      const std::string name = word.substr(word[0] == '~' ? 1 : 0, 1);
      if (word == "|") {
        endFrame();
      } else if (word == "^") {
        EXPECT_FALSE(cache()->adoptDecodedAhead(SIZE_MAX));
      } else if (word[0] == '~') {
        cache()->decodeAhead({path(name)});
        awaitAhead("abcde");
      } else if (word.back() == '-') {
        nodes_.erase(name);
      } else {
        Texture2D* texture = load(name);
        ASSERT_NE(texture, nullptr) << word;
        if (word.back() == '+') nodes_[name] = texture;
      }
    }
  }
  std::string heldNames() const {
    std::string names;
    for (const char* name : {"a", "b", "c", "d", "e"}) names += held(name) ? name : "";
    return names;
  }
  std::string aheadNames() const {
    std::string names;
    for (const char* name : {"a", "b", "c", "d", "e"}) names += cache()->isDecodingAhead(path(name)) ? name : "";
    return names;
  }

  testing_support::TempWritableDir dir_;
  std::map<std::string, RefPtr<Texture2D>> nodes_;
};

// What stays and what goes (sizes in pictures of 1 KiB): what nothing but the cache holds, unused
// textures and pictures decoded ahead alike, may take the floor, or what the limit leaves beside
// what is in use; past that the least recently asked for go first; only taking on more trims.
TEST_F(TextureCacheTest, TheBoundIsOnWhatNothingUsesAndTheOldestGoesFirst) {
  struct Case {
    const char* what;
    size_t limit;
    size_t floor;
    const char* steps;
    const char* held;
    const char* ahead;
  };
  const Case cases[] = {
      {"asked for again, a is newer than b", 0, 1, "a b | a | c", "ac", ""},
      {"what a screen uses stays whatever the bound", 0, 0, "a+ b+ c+ d+ | e", "abcde", ""},
      {"a node letting go makes a texture unused", 0, 0, "a+ b+ | a- | c", "bc", ""},
      {"a texture found loaded trims nothing", 0, 1, "a b | a b |", "ab", ""},
      {"the next texture made trims", 0, 1, "a b | a b | c", "bc", ""},
      {"handed out lasts the frame", 0, 0, "a | a b c d", "abcd", ""},
      {"...and goes once the frame is over", 0, 0, "a | a b c d | e", "e", ""},
      {"pictures asked ahead count, and are newer than the screen left", 0, 2, "a b | ~c ~d | e", "e", "cd"},
      {"asked ahead again is newer", 0, 1, "~a ~b ~a | c", "c", "a"},
      {"the oldest picture asked ahead goes before a newer texture", 0, 1, "~a b | c", "bc", ""},
      {"one asked ahead and then asked for is a texture", 0, 0, "~a a+ | b", "ab", ""},
      {"pictures decoded ahead made textures", 0, 2, "~a ~b ^ |", "ab", ""},
      {"...keep their turn", 0, 2, "~a b ~c ^ | d", "bcd", ""},
      {"a light screen keeps what the limit leaves", 3, 0, "a b | c", "abc", ""},
      {"a heavy screen keeps less", 3, 0, "a b | c+ d+ e", "cde", ""},
      {"the floor stays however heavy the screen", 3, 1, "a b | c+ d+ e", "bcde", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cache()->removeAllTextures();
    nodes_.clear();
    endFrame();
    cache()->setByteLimit(c.limit * 1024);
    cache()->setUnusedFloor(c.floor * 1024);
    play(c.steps);
    EXPECT_EQ(heldNames(), c.held);
    EXPECT_EQ(aheadNames(), c.ahead);
    if (std::string(c.steps).back() != '|') {
      EXPECT_LE(cache()->getUnusedBytes(), cache()->getUnusedAllowance());
    }
  }
}

// Over many screens, memory is what the screen holds plus the floor.
TEST_F(TextureCacheTest, MemoryStaysFlatOverScreensAndADroppedTextureLoadsAgain) {
  cache()->setByteLimit(0);
  cache()->setUnusedFloor(2048);
  for (int screen = 0; screen < 20; ++screen) {
    play("a- b- c- d- e- |");
    const std::string names = "abcde";
    for (int i = 0; i < 2; ++i) play(std::string(1, names[(screen + i) % 5]) + "+");
    endFrame();
    EXPECT_LE(cache()->getBytes(), 4096u) << screen;
  }
  EXPECT_NE(load("a"), nullptr);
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
