/*
 * Runs the complete gimmick stage through the director in fixed frames of 1/60 s. One test opens
 * the scene by its registered name, checks which kinds are on it and that ball and gear move
 * within a second. The other builds the stage twice through runStage and compares the resulting
 * poses bit by bit, which holds only while the simulation depends on nothing but the frames it is
 * given.
 */
#include <cstring>
#include <set>
#include <vector>

#include "App/SceneTable.h"
#include "Game/Gimmick/Gear.h"
#include "Game/GimmickTestScene.h"
#include "GimmickTestSupport.h"
#include "scene/Scene.h"
#include "scene/SceneRegistry.h"

using engine::Vec2;

namespace {

using GimmickTestSceneTest = GimmickTest;

TEST_F(GimmickTestSceneTest, OpensFromTheRegistryWithOneGimmickOfEachKindInMotion) {
  // The names have to be registered before create can find "gimmicks".
  SceneTable::registerNames();
  engine::Scene* scene = engine::SceneRegistry::getInstance().create("gimmicks");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getSceneClassName(), "GimmickTestScene");
  // The stage is expected as the scene's last child; a node added after it would make this cast
  // give null.
  auto* stage = dynamic_cast<GimmickTestScene*>(scene->getChildren().back());
  ASSERT_NE(stage, nullptr);

  // A set records which kinds occur and not how often: a missing kind, or one outside 1 to 11,
  // fails the comparison.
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

// Poses of every gimmick node and of the ball after two seconds of the test stage.
std::vector<float> runStage() {
  // Each run starts from a reset director, so nothing left by the first run can shift the second.
  engine::Director::getInstance()->reset();
  engine::Scene* scene = GimmickTestScene::createScene();
  auto* stage = dynamic_cast<GimmickTestScene*>(scene->getChildren().back());
  engine::Director::getInstance()->runWithScene(scene);
  for (int i = 0; i < 120; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60);
  std::vector<float> poses;
  std::vector<engine::Node*> nodes = {stage->getBall()};
  for (GameObject* gimmick : stage->getGimmicks()) {
    // Both nodes are recorded because kinds differ in what moves: a pendulum rotates itself, while
    // a gear rotates its object node.
    nodes.push_back(gimmick);
    nodes.push_back(gimmick->getObjectNode() ? gimmick->getObjectNode() : gimmick->getAuxiliaryNode());
  }
  for (engine::Node* node : nodes) {
    poses.insert(poses.end(), {node->getPositionX(), node->getPositionY(), node->getRotation()});
  }
  return poses;
}

TEST_F(GimmickTestSceneTest, SteppingTheSameStageTwiceGivesIdenticalPoses) {
  const std::vector<float> first = runStage();
  const std::vector<float> second = runStage();
  ASSERT_EQ(first.size(), second.size());
  // memcmp also tells 0 from -0, which a float comparison would accept. The size check before it
  // keeps the read inside both vectors.
  EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
}

}  // namespace
