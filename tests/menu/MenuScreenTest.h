#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Database/DatabaseSetup.h"
#include "FakeHost.h"
#include "Harness.h"
#include "Manager/GameManager.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "render/NullRenderBackend.h"
#include "scene/Director.h"
#include "scene/Scene.h"

// A menu screen on the repository's layouts over a small model on a fresh database: the clock
// pinned at `startTime`, the host recorded, a window of a chosen size. The screen families'
// fixtures add their own model and steps on top.
class MenuScreenTest : public ::testing::Test {
 protected:
  explicit MenuScreenTest(const char* startTime) : startTime_(startTime) {}

  void SetUp() override {
    GameManager::resetInstance();
    engine::Clock::setFixed(at(startTime_));
    ASSERT_TRUE(DatabaseSetup::initSqlite());
    searchPaths = engine::FileUtils::getInstance().getSearchPaths();
  }
  void TearDown() override {
    director()->reset();
    GameManager::resetInstance();
    engine::FileUtils::getInstance().setSearchPaths(searchPaths);
    engine::Clock::useSystem();
  }

  static engine::Director* director() { return engine::Director::getInstance(); }
  static GameManager& model() { return *GameManager::getInstance(); }
  static std::time_t at(const char* localTime) {
    std::time_t t = 0;
    EXPECT_TRUE(engine::Clock::parseLocal(localTime, &t)) << localTime;
    return t;
  }

  void useWindow(float width, float height) {
    director()->reset();
    director()->setRenderBackend(std::make_unique<engine::NullRenderBackend>(engine::Size(width, height)));
    director()->setDesignResolutionSize(960, 1704);
  }

  // Runs a new scene of type T and lets its first `frames` frames run; returns the scene inside.
  template <typename T>
  T* run(int frames) {
    engine::Scene* wrapper = T::createScene();
    director()->runWithScene(wrapper);
    harness.frames(frames);
    return dynamic_cast<T*>(wrapper->getChildren().back());
  }

  // The calls of one host method that reached the fake host.
  std::vector<native_test::HostCall> callsOf(const std::string& name) const {
    std::vector<native_test::HostCall> found;
    for (const auto& call : host.calls()) {
      if (call.name == name) found.push_back(call);
    }
    return found;
  }

  testing_support::TempWritableDir dir;
  native_test::FakeHost host;
  Harness harness;
  testing_support::LogCapture logs;
  std::vector<std::string> searchPaths;

 private:
  const char* startTime_;
};
