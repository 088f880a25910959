/*
 * Checks the mode in which the director draws a frame only when a capture was asked for. One test
 * counts what reaches a backend that draws nothing; the other renders offscreen with the mode on
 * and off and compares pixels. Both play the same moving scene through the Director singleton, so
 * the order matters: reset, set the backend and the mode, then start the scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actions/IntervalActions.h"
#include "draw/DrawNode.h"
#include "render/Image.h"
#include "render/NullRenderBackend.h"
#include "render/Renderer.h"
#include "render/SdlRenderBackend.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

// Half the design resolution of 540 by 960 on both axes, so the scene is scaled without
// distortion.
constexpr int kWidth = 270, kHeight = 480;

// A panel and a thick line that moves every frame (so the rasterizer's reuse of unchanged
// lines is tried too).
void runMovingScene() {
  Director* director = Director::getInstance();
  director->setDesignResolutionSize(540, 960);
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(40, 90, 160, 255), 300, 200));
  DrawNode* line = DrawNode::create();
  line->drawSegment(Vec2(50, 300), Vec2(480, 700), 12, Color4F(1, 0.8f, 0.2f, 1));
  line->runAction(MoveBy::create(2, Vec2(37, -91)));
  scene->addChild(line);
  director->runWithScene(scene);
}

// Plays the scene from its start and returns the frame after the given number of frames. With 0
// that is the very first one.
Image frameAfter(int frames, bool onlyCaptures) {
  Director* director = Director::getInstance();
  director->reset();
  director->setRenderBackend(SdlRenderBackend::createOffscreen(kWidth, kHeight));
  director->setRasterizesOnlyCaptures(onlyCaptures);
  runMovingScene();
  for (int i = 0; i < frames; ++i) director->mainLoop(1.f / 60);
  Image frame;
  // The request is met by the next mainLoop, so the local image is filled before this function
  // returns.
  director->captureNextFrame([&frame](const Image& image) { frame = image; });
  director->mainLoop(1.f / 60);
  return frame;
}

class CaptureOnlyTest : public ::testing::Test {
 protected:
  // The director outlives the test, so the mode and the offscreen backend would otherwise carry
  // over into later tests.
  void TearDown() override {
    Director* director = Director::getInstance();
    director->setRasterizesOnlyCaptures(false);
    director->reset();
    director->setRenderBackend(std::make_unique<NullRenderBackend>());
  }
};

TEST_F(CaptureOnlyTest, FramesReachTheBackendOnlyWhenCapturedButTheSceneIsVisitedEveryFrame) {
  auto owned = std::make_unique<NullRenderBackend>(Size(kWidth, kHeight));
  // The director takes ownership below. This pointer stays good until another backend is set,
  // which happens in TearDown.
  NullRenderBackend* backend = owned.get();
  Director* director = Director::getInstance();
  director->reset();
  director->setRenderBackend(std::move(owned));
  director->setRasterizesOnlyCaptures(true);
  runMovingScene();
  for (int i = 0; i < 5; ++i) director->mainLoop(1.f / 60);
  EXPECT_EQ(backend->frames(), 0);
  EXPECT_EQ(backend->drawCalls(), 0);
  // The renderer still worked out its draw calls, which shows that the scene was visited though
  // nothing was passed on.
  EXPECT_GT(director->getRenderer()->getLastFrameDrawCalls(), 0);

  bool captured = false;
  director->captureNextFrame([&captured](const Image& image) { captured = !image.isEmpty(); });
  director->mainLoop(1.f / 60);
  EXPECT_TRUE(captured);
  EXPECT_EQ(backend->frames(), 1);
  EXPECT_GT(backend->drawCalls(), 0);
  director->mainLoop(1.f / 60);
  // A request covers a single frame, and the one after it is skipped again.
  EXPECT_EQ(backend->frames(), 1);
}

TEST_F(CaptureOnlyTest, ACapturedFrameIsTheSameAsWhenEveryFrameWasDrawn) {
  // No frame before the capture, one, and many: skipped frames must leave nothing stale behind in
  // what the rasterizer reuses.
  for (int frames : {0, 1, 30}) {
    SCOPED_TRACE(frames);
    const Image drawn = frameAfter(frames, false);
    const Image skipped = frameAfter(frames, true);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn.pixels(), skipped.pixels());
  }
  EXPECT_NE(frameAfter(0, true).pixels(), frameAfter(30, true).pixels());  // the line did move
}

}  // namespace
