/*
 * Gives gimmick tests a freshly reset director and the repository's resources, then puts the
 * former search paths back. make() runs a property map through ObjectState and holds the result in
 * kept, so a test can use plain pointers until TearDown() releases them.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/ObjectState.h"
#include "TestSupport.h"
#include "base/FileUtils.h"
#include "base/Ref.h"
#include "base/Value.h"
#include "scene/Director.h"

// Builds gimmicks through the factory from the repository's resources and keeps them alive
// for the test.
class GimmickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    savedPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({testing_support::resourcesDir()});
  }
  void TearDown() override {
    kept.clear();
    engine::AutoreleasePool::getInstance().clear();
    engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    engine::Director::getInstance()->reset();
  }

  template <typename T = GameObject>
  T* make(const engine::ValueMap& map) {
    ObjectState state;
    GameObject* object = state.getObjectByState(map);
    kept.emplace_back(object);
    // Null when the factory built something other than a T; the object stays in kept either way.
    return dynamic_cast<T*>(object);
  }

  static float baseY() { return GameObject::fieldBaseY(); }

  std::vector<engine::RefPtr<GameObject>> kept;

 private:
  std::vector<std::string> savedPaths;
};
