// Fitting groups into a short screen: what is measured and what keeps its place in the drawing order.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "SceneBase/ScreenShape.h"
#include "SceneTest.h"
#include "render/NullRenderBackend.h"
#include "scene/Node.h"
#include "ui/PopupShade.h"

namespace {

class ScreenShapeTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // 600 x 960: 1536 points high, short of the 1704 design.
    director->setRenderBackend(std::make_unique<engine::NullRenderBackend>(engine::Size(600, 960)));
    director->setDesignResolutionSize(960, 1704);
    director->mainLoop(1.f / 60);
    scene = director->getRunningScene();
  }
  static engine::Node* box(float width, float height, float y) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(width, height));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(480, y);
    return node;
  }
};

TEST_F(ScreenShapeTest, APopupTallerThanTheScreenShrinksAndItsShadesStayBeneathIt) {
  ASSERT_TRUE(ScreenShape::isShort());
  engine::Node* popup = engine::Node::create();
  scene->addChild(popup);
  engine::Node* layoutShade = box(960, 1800, 768);
  popup->addChild(layoutShade, 0, "popup_shade");
  engine::Node* guard = engine::PopupShade::create();
  popup->addChild(guard, std::numeric_limits<int>::min());
  engine::Node* panel = box(800, 1600, 768);
  popup->addChild(panel, 1, "panel");

  EXPECT_LT(ScreenShape::fitPopup(popup), 1.f);
  // Only the panel is scaled; both shades stay the popup's own children, drawn before it.
  engine::Node* holder = popup->getChildByName("screen_fit");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(panel->getParent(), holder);
  EXPECT_EQ(layoutShade->getParent(), popup);
  EXPECT_EQ(guard->getParent(), popup);
  EXPECT_GT(holder->getLocalZOrder(), layoutShade->getLocalZOrder());
}

TEST_F(ScreenShapeTest, EffectsWaitingAtOpacityZeroDoNotShrinkWhatTheyLight) {
  engine::Node* machine = box(400, 500, 800);
  scene->addChild(machine, 0, "machine");
  engine::Node* rays = box(2000, 2000, 800);  // full-screen rays, shown only during a draw
  rays->setOpacity(0);
  scene->addChild(rays, 0, "rays");
  // The machine alone fits the band, so nothing is scaled for the rays.
  EXPECT_FLOAT_EQ(ScreenShape::fitBetween(scene, {"rays", "machine"}, 500, 1100), 1.f);
  EXPECT_EQ(machine->getParent(), scene);
}

}  // namespace
