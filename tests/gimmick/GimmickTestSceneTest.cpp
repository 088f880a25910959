#include <set>

#include "Game/Gimmick/Gear.h"
#include "Game/GimmickTestScene.h"
#include "GimmickTestSupport.h"
#include "scene/Scene.h"
#include "scene/SceneRegistry.h"

using engine::Vec2;

namespace {

using GimmickTestSceneTest = GimmickTest;

TEST_F(GimmickTestSceneTest, OpensFromTheRegistryWithOneGimmickOfEachKindInMotion) {
  registerGimmickTestScene();
  engine::Scene* scene = engine::SceneRegistry::getInstance().create("gimmicks");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getSceneClassName(), "GimmickTestScene");
  auto* stage = dynamic_cast<GimmickTestScene*>(scene->getChildren().back());
  ASSERT_NE(stage, nullptr);

  std::set<int> kinds;
  for (GameObject* gimmick : stage->getGimmicks()) kinds.insert(gimmick->getGameObjectType());
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

  Gear* gear = nullptr;
  for (GameObject* gimmick : stage->getGimmicks()) {
    if (!gear) gear = dynamic_cast<Gear*>(gimmick);
  }
  ASSERT_NE(gear, nullptr);
  ASSERT_NE(stage->getBall(), nullptr);
  ASSERT_NE(stage->getBall()->getPhysicsBody(), nullptr);
  const Vec2 ballStart = stage->getBall()->getPosition();

  auto* director = engine::Director::getInstance();
  director->runWithScene(scene);
  for (int i = 0; i < 60; ++i) director->mainLoop(1.0f / 60);

  EXPECT_NE(stage->getBall()->getPosition(), ballStart);
  // The map's own "rotation" property is the gear's speed in degrees per second.
  EXPECT_NEAR(gear->getObjectNode()->getRotation(), 60.0f, 1.5f);
}

}  // namespace
