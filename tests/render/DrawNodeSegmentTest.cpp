#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SceneTest.h"
#include "draw/ClippingNode.h"
#include "draw/DrawNode.h"
#include "render/Image.h"
#include "render/NullRenderBackend.h"
#include "render/SoftwareRenderBackend.h"
#include "scene/LayerColor.h"

using namespace engine;

namespace {

const Color4F kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1);

// Design points are output pixels here (960 x 1704 both), y up in the scene.
class DrawNodeSegmentTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    director = Director::getInstance();
    director->reset();
    director->setRenderBackend(std::make_unique<SoftwareRenderBackend>(960, 1704));
    director->setDesignResolutionSize(960, 1704);
    director->runWithScene(Scene::create());
    scene = director->getRunningScene();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
  }
  void TearDown() override {
    director->reset();
    director->setRenderBackend(std::make_unique<NullRenderBackend>());
  }
  Image frame() {
    Image out;
    director->captureNextFrame([&out](const Image& image) { out = image; });
    director->mainLoop(1.f / 60);
    return out;
  }
  static uint32_t rgbAt(const Image& image, int x, int yUp) {
    return image.pixelAt(x, image.getHeight() - 1 - yUp) >> 8;
  }
};

TEST_F(DrawNodeSegmentTest, ShapesKeepTheOrderTheyWereAddedIn) {
  DrawNode* d = DrawNode::create();
  d->drawSolidRect(Vec2(100, 100), Vec2(300, 300), kRed);
  d->drawSegment(Vec2(50, 200), Vec2(350, 200), 20, kBlue);
  d->drawSegment(Vec2(200, 50), Vec2(200, 350), 20, kRed);
  d->drawSolidRect(Vec2(250, 150), Vec2(400, 250), kGreen);
  scene->addChild(d);
  const Image image = frame();
  EXPECT_EQ(rgbAt(image, 120, 120), 0xFF0000u);  // the first rectangle
  EXPECT_EQ(rgbAt(image, 120, 200), 0x0000FFu);  // the level segment over it
  EXPECT_EQ(rgbAt(image, 200, 200), 0xFF0000u);  // the upright segment over that
  EXPECT_EQ(rgbAt(image, 260, 200), 0x00FF00u);  // the last rectangle over both
  EXPECT_EQ(rgbAt(image, 40, 200), 0x0000FFu);   // a round end beyond the rectangle
  EXPECT_EQ(rgbAt(image, 28, 200), 0x000000u);   // past the end's radius
  EXPECT_EQ(d->getSegmentCount(), 2u);
  d->clear();
  d->drawSegment(Vec2(600, 600), Vec2(700, 600), 10, kGreen);
  const Image cleared = frame();
  EXPECT_EQ(rgbAt(cleared, 120, 120), 0x000000u);
  EXPECT_EQ(rgbAt(cleared, 650, 600), 0x00FF00u);
}

// A translucent segment is one shape: its round ends do not blend twice over its bar.
TEST_F(DrawNodeSegmentTest, ATranslucentSegmentBlendsOnce) {
  DrawNode* d = DrawNode::create();
  d->drawSegment(Vec2(100, 500), Vec2(400, 500), 30, Color4F(1, 1, 1, 0.5f));
  scene->addChild(d);
  const Image image = frame();
  EXPECT_EQ(rgbAt(image, 250, 500), 0x808080u);
  EXPECT_EQ(rgbAt(image, 105, 510), 0x808080u);  // where the end and the bar overlap
  EXPECT_EQ(rgbAt(image, 80, 500), 0x808080u);   // the end alone
}

// Where a segment cannot be filled as one (a stretching transform, a stencil) it is drawn as the
// triangles it always was.
TEST_F(DrawNodeSegmentTest, SegmentsComeAsTrianglesWhereTheyCannotBeFilledExactly) {
  struct Case {
    const char* name;
    std::function<Node*(DrawNode*)> place;  // returns the node to add to the scene
    Vec2 drawn, notDrawn;
  };
  const std::vector<Case> cases = {
      {"stretched threefold across",
       [](DrawNode* d) {
         d->setScaleX(3);
         return d;
       },
       Vec2(650, 300), Vec2(640, 330)},
      {"inside a stencil",
       [](DrawNode* d) {
         ClippingNode* clip = ClippingNode::create({{0, 0}, {200, 0}, {200, 1000}, {0, 1000}});
         clip->addChild(d);
         return clip;
       },
       Vec2(190, 300), Vec2(215, 300)},
  };
  for (const Case& c : cases) {
    SetUp();
    DrawNode* d = DrawNode::create();
    d->drawSegment(Vec2(100, 300), Vec2(200, 300), 20, kGreen);
    scene->addChild(c.place(d));
    const Image image = frame();
    EXPECT_EQ(rgbAt(image, int(c.drawn.x), int(c.drawn.y)), 0x00FF00u) << c.name;
    EXPECT_EQ(rgbAt(image, int(c.notDrawn.x), int(c.notDrawn.y)), 0x000000u) << c.name;
    TearDown();
  }
}

// A backend that takes only triangles gets a bar and two dots per segment, as before.
TEST(DrawNodeSegments, TriangleBackendsGetTheBarAndTwoDots) {
  Director* director = Director::getInstance();
  director->reset();
  auto backend = std::make_unique<NullRenderBackend>(Size(960, 1704));
  NullRenderBackend* null = backend.get();
  director->setRenderBackend(std::move(backend));
  director->setDesignResolutionSize(960, 1704);
  director->runWithScene(Scene::create());
  DrawNode* d = DrawNode::create();
  d->drawSegment(Vec2(100, 100), Vec2(300, 100), 10, kRed);  // 10 corners a dot
  d->drawSegment(Vec2(100, 400), Vec2(300, 400), 1, kRed);   // a bar alone
  director->getRunningScene()->addChild(d);
  director->mainLoop(1.f / 60);
  const double dot = 10 / 2.0 * 10 * 10 * std::sin(2 * M_PI / 10);
  EXPECT_NEAR(null->drawnArea(), 20 * 200 + 2 * dot + 2 * 200, 0.5);
  director->reset();
  director->setRenderBackend(std::make_unique<NullRenderBackend>());
}

}  // namespace
