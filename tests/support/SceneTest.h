#pragma once
#include <gtest/gtest.h>

#include "scene/Director.h"
#include "scene/Scene.h"

namespace testing_support {

// A fixture whose test runs inside a fresh, running scene; the director starts clean and is
// left clean. Fixtures that need more call SceneTest::SetUp() / TearDown() from their own.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director = engine::Director::getInstance();
    director->reset();
    director->runWithScene(engine::Scene::create());
    scene = director->getRunningScene();
  }
  void TearDown() override { director->reset(); }

  engine::Director* director = nullptr;
  engine::Scene* scene = nullptr;
};

}  // namespace testing_support
