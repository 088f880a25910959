#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "input/TouchInput.h"
#include "render/NullRenderBackend.h"
#include "render/Renderer.h"
#include "render/SoftwareRenderBackend.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

// The game's shapes: 960 wide, 1280 (3:4) to 2240 (9:21) high.
constexpr float kMin = 1280, kMax = 2240;

class DesignFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director = Director::getInstance();
    director->reset();
  }
  void TearDown() override {
    director->reset();
    director->setVisibleHeightRange(0, 0);
    director->setRenderBackend(std::make_unique<NullRenderBackend>());
    director->setDesignResolutionSize(960, 1704);
  }

  NullRenderBackend* useOutput(float width, float height) {
    auto backend = std::make_unique<NullRenderBackend>(Size(width, height));
    NullRenderBackend* raw = backend.get();
    director->setRenderBackend(std::move(backend));
    director->setDesignResolutionSize(960, 1704);
    director->setVisibleHeightRange(kMin, kMax);
    return raw;
  }

  Director* director = nullptr;
};

// Inside the range the width fills the output and the height follows; outside it the nearest
// shape of the range is shown as large as fits, centred, never stretched.
TEST_F(DesignFitTest, EachOutputShapeGetsTheNearestDesignShapeCentredWithBars) {
  const struct {
    float width, height;
    float visible;  // design height laid out for
    Rect viewport;  // output pixels
  } cases[] = {
      {540, 960, 1706.67f, Rect(0, 0, 540, 960)},
      {540, 720, 1280, Rect(0, 0, 540, 720)},          // 3:4, the shortest
      {1080, 2400, 2133.33f, Rect(0, 0, 1080, 2400)},  // 9:20
      {960, 720, 1280, Rect(210, 0, 540, 720)},        // landscape: the 3:4 game in the middle
      {1920, 1080, 1280, Rect(555, 0, 810, 1080)},
      {900, 2400, 2240, Rect(0, 150, 900, 2100)},  // taller than 9:21: bars above and below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    useOutput(c.width, c.height);
    EXPECT_NEAR(director->getVisibleSize().height, c.visible, 0.01f);
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 960);
    const Rect v = director->getRenderer()->getViewport();
    EXPECT_NEAR(v.origin.x, c.viewport.origin.x, 0.5f);
    EXPECT_NEAR(v.origin.y, c.viewport.origin.y, 0.5f);
    EXPECT_NEAR(v.size.width, c.viewport.size.width, 0.5f);
    EXPECT_NEAR(v.size.height, c.viewport.size.height, 1.f);
    // The design's corners land on the viewport's.
    const Vec2 topLeft = director->convertToDesign(v.origin);
    EXPECT_NEAR(topLeft.x, 0, 0.01f);
    EXPECT_NEAR(topLeft.y, director->getVisibleSize().height, 2.f);
  }
}

// The bars take the running scene's background colour (a wrapper shows its game scene's) and
// cover whatever the scene draws beyond the design area.
TEST_F(DesignFitTest, BarsShowTheSceneBackgroundColourOverAnythingDrawnThere) {
  director->setRenderBackend(std::make_unique<SoftwareRenderBackend>(96, 72));
  director->setDesignResolutionSize(960, 1704);
  director->setVisibleHeightRange(kMin, kMax);
  Scene* wrapper = Scene::create();
  Scene* game = Scene::create();
  game->setBackgroundColor(Color4B(10, 200, 30, 255));
  wrapper->addChild(game);
  // Wider than the design: it reaches into the bars.
  LayerColor* wide = LayerColor::create(Color4B(250, 0, 0, 255), 3000, 1280);
  wide->setPosition(-1000, 0);
  game->addChild(wide);
  director->runWithScene(wrapper);
  Image frame;
  director->captureNextFrame([&frame](const Image& image) { frame = image; });
  director->mainLoop(1.f / 60);
  ASSERT_EQ(frame.getWidth(), 96);
  auto pixel = [&frame](int x, int y) { return &frame.pixels()[(y * frame.getWidth() + x) * 4]; };
  for (int x : {0, 10, 85, 95}) {  // viewport: x 21..75
    EXPECT_EQ(pixel(x, 36)[0], 10) << x;
    EXPECT_EQ(pixel(x, 36)[1], 200) << x;
  }
  EXPECT_EQ(pixel(48, 36)[0], 250);
}

// A touch that starts in a bar reaches no listener; one on the game does, at design points.
TEST_F(DesignFitTest, TouchesInTheBarsDoNothing) {
  useOutput(1920, 1080);
  director->runWithScene(Scene::create());
  director->mainLoop(1.f / 60);
  std::vector<Vec2> began;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&began](Touch* touch, Event*) {
    began.push_back(touch->getLocation());
    return true;
  };
  director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  TouchInput input(director->getEventDispatcher());
  for (const Vec2 pixel : {Vec2(100, 540), Vec2(1800, 540), Vec2(960, 540)}) {
    input.began(1, director->convertToDesign(pixel));
    input.ended(1, director->convertToDesign(pixel));
  }
  ASSERT_EQ(began.size(), 1u);
  EXPECT_NEAR(began[0].x, 480, 0.5f);
  EXPECT_NEAR(began[0].y, 640, 0.5f);
}

// A window dragged through sizes every frame, then one of 1 x 1, then 10000 x 10000: the running
// scene is refitted at once (never stretched), new screens are laid out only once a size has
// stayed put, and each size chosen is logged once.
TEST_F(DesignFitTest, ResizesSettleBeforeNewScreensAreLaidOutAndOddSizesKeepItRunning) {
  NullRenderBackend* output = useOutput(540, 960);
  director->runWithScene(Scene::create());
  director->mainLoop(1.f / 60);
  testing_support::LogCapture log;
  for (int i = 0; i < 40; ++i) {
    output->setOutputSize(Size(540 + i * 10, 960));
    director->updateVisibleSize();
    director->mainLoop(1.f / 60);
    EXPECT_NEAR(director->getVisibleSize().height, 1706.67f, 0.01f) << "still moving, frame " << i;
    // The scene laid out for 1706.67 stays whole in the wider window.
    EXPECT_NEAR(director->getRenderer()->getDesignSize().height, 1706.67f, 0.01f);
    EXPECT_LE(director->getRenderer()->getViewport().size.width, 540 + i * 10 + 0.5f);
  }
  EXPECT_FALSE(log.contains("Director: output"));
  for (const Size size : {Size(1, 1), Size(10000, 10000), Size(0, 0)}) {
    output->setOutputSize(size);
    director->updateVisibleSize();
    for (unsigned int i = 0; i <= Director::kSettleFrames; ++i) director->mainLoop(1.f / 60);
    const float visible = director->getVisibleSize().height;
    EXPECT_GE(visible, kMin);
    EXPECT_LE(visible, kMax);
    EXPECT_GT(director->getOutputScale(), 0);
  }
  EXPECT_TRUE(log.contains("Director: output 1 x 1 pixels: design 960 x 1280 points"));
  EXPECT_TRUE(log.contains("Director: output 10000 x 10000 pixels: design 960 x 1280 points"));
  // A new screen takes the settled shape.
  output->setOutputSize(Size(450, 1000));
  director->updateVisibleSize();
  for (unsigned int i = 0; i <= Director::kSettleFrames; ++i) director->mainLoop(1.f / 60);
  director->replaceScene(Scene::create());
  director->mainLoop(1.f / 60);
  EXPECT_NEAR(director->getRunningScene()->getContentSize().height, 2133.33f, 0.01f);
  EXPECT_NEAR(director->getRenderer()->getDesignSize().height, 2133.33f, 0.01f);
}

}  // namespace
