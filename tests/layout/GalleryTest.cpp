/*
 * Runs the gallery layout in an offscreen backend and checks it in two ways: by sampling pixels of
 * a captured frame and by sending touches to its widgets. SetUp loads gallery.csb as the running
 * scene and plays its "show" animation, which hands over to a looping one at its last frame. The
 * search paths, the layout and sprite frame caches and the Director are global, so TearDown
 * restores or clears them for the tests that follow.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Harness.h"
#include "TestSupport.h"
#include "base/FileUtils.h"
#include "layout/ActionTimeline.h"
#include "layout/LayoutReader.h"
#include "render/Image.h"
#include "render/NullRenderBackend.h"
#include "render/SdlRenderBackend.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/PageView.h"

using namespace engine;

namespace {

// The gallery captured headless at 960x1704, as a person would look at it. The PNG stays in
// the test's working directory (gallery.png) for the eye; the checks below read its pixels.
class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderBackend(SdlRenderBackend::createOffscreen(960, 1704));
    // Same size as the backend, so one design unit is one pixel; rgb() relies on this when it uses
    // design points as pixel positions.
    director->setDesignResolutionSize(960, 1704);
    // Saved before the path is added, so that TearDown can put back exactly the old list. The
    // addition must come before createScene, which looks up gallery.csb by its bare name.
    previous = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().addSearchPath(testing_support::resourcesDir(), true);
    LayoutReader::getInstance().clearCache();
    Scene* scene = LayoutReader::getInstance().createScene("gallery.csb");
    director->runWithScene(scene);
    root = scene->getChildren().front();
    ActionTimeline* show = LayoutReader::getInstance().createTimeline("gallery.csb");
    show->play("show", false);
    // Set before the action runs, so the last frame cannot be missed. The loop gets a timeline of
    // its own, separate from the one that is just finishing.
    show->setLastFrameCallFunc([this] {
      ActionTimeline* loop = LayoutReader::getInstance().createTimeline("gallery.csb");
      loop->play("loop", true);
      root->runAction(loop);
    });
    root->runAction(show);
  }
  void TearDown() override {
    FileUtils::getInstance().setSearchPaths(previous);
    LayoutReader::getInstance().clearCache();
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    Director::getInstance()->reset();
    Director::getInstance()->setRenderBackend(std::make_unique<NullRenderBackend>());
  }
  // RGB at a design point (y up).
  uint32_t rgb(const Image& image, float x, float y) const {
    // Flips y, since image rows count from the top: y 860 in a 1704 high image is row 843. The
    // shift drops the low byte, leaving RRGGBB.
    return image.pixelAt(static_cast<int>(x), image.getHeight() - 1 - static_cast<int>(y)) >> 8;
  }

  testing_support::TempWritableDir writable;
  std::vector<std::string> previous;
  Node* root = nullptr;
  Harness harness;
};

TEST_F(GalleryTest, CapturedFrameShowsEveryKindOfNode) {
  harness.frames(45);
  const std::string file = writable.path() + "gallery.png";
  ASSERT_TRUE(harness.screenshot(file));
  // Without overwrite_existing, copy_file would throw on a second run that finds the old
  // gallery.png.
  std::filesystem::copy_file(file, "gallery.png", std::filesystem::copy_options::overwrite_existing);
  Image shot;
  ASSERT_TRUE(shot.initWithFile(file));
  ASSERT_EQ(shot.getWidth(), 960);
  const uint32_t background = 0xEAF6FF;

  // Japanese title: dark glyph pixels in its box.
  int ink = 0;
  // Samples 280 x 50 = 14000 points, so the 400 asked for is under 3 percent: enough to show
  // glyphs were drawn without depending on their exact shapes.
  for (int x = 200; x < 760; x += 2)
    for (int y = 1560; y < 1660; y += 2) ink += rgb(shot, x, y) != background;
  EXPECT_GT(ink, 400);

  // Three buttons, three looks.
  const uint32_t normal = rgb(shot, 100, 1420), pressed = rgb(shot, 410, 1420), disabled = rgb(shot, 720, 1420);
  EXPECT_NE(normal, background);
  EXPECT_NE(normal, pressed);
  EXPECT_NE(normal, disabled);
  EXPECT_NE(pressed, disabled);

  // Wall texture inside the star, background in the star box's corners.
  EXPECT_NE(rgb(shot, 240, 860), background);
  EXPECT_EQ(rgb(shot, 75, 1020), background);
  EXPECT_EQ(rgb(shot, 400, 700), background);

  // Multiplied fill: darker than the panel beside it in every channel.
  const uint32_t under = rgb(shot, 540 + 20, 680 + 180), multiplied = rgb(shot, 540 + 100, 680 + 120);
  // Compared channel by channel, because red would dominate a comparison of the packed values.
  // Multiplying may leave a channel unchanged, hence LE here and the NE below to require some
  // difference.
  for (int shift : {16, 8, 0}) EXPECT_LE((multiplied >> shift) & 0xFF, (under >> shift) & 0xFF) << shift;
  EXPECT_NE(multiplied, under);

  // Particles around the emitter.
  int sparks = 0;
  for (int x = 330; x < 630; x += 3)
    for (int y = 560; y < 680; y += 3) sparks += rgb(shot, x, y) != background;
  EXPECT_GT(sparks, 20);
}

TEST_F(GalleryTest, WidgetsAnswerTouchesInTheGallery) {
  harness.frames(2);
  auto* pages = dynamic_cast<PageView*>(harness.findNode("//page_view"));
  ASSERT_NE(pages, nullptr);
  harness.drag(Vec2(880, 280), Vec2(700, 280), 6);
  // Lets the page finish moving after the release before its index is read.
  harness.frames(30);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  int taps = 0;
  auto* button = dynamic_cast<Button*>(harness.findNode("//button_normal"));
  ASSERT_NE(button, nullptr);
  button->addTouchEventListener(
      [&taps](Ref*, Widget::TouchEventType type) { taps += type == Widget::TouchEventType::kEnded; });
  harness.tap(button->getWorldCenter());
  auto* disabled = dynamic_cast<Button*>(harness.findNode("//button_disabled"));
  // Adds 100 for any event at all, while the normal button adds 1 for a finished tap. A total of 1
  // therefore means one tap arrived and the disabled button stayed silent; 100 or more points to
  // the disabled one.
  disabled->addTouchEventListener([&taps](Ref*, Widget::TouchEventType) { taps += 100; });
  harness.tap(disabled->getWorldCenter());
  EXPECT_EQ(taps, 1);
}

}  // namespace
