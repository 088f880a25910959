#pragma once
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "Database/DatabaseSetup.h"
#include "Manager/GameManager.h"
#include "TestSupport.h"
#include "Manager/GameRules.h"
#include "base/Clock.h"

// A fresh model on a fresh database in its own writable directory, the clock pinned.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::resetInstance();
    engine::Clock::setFixed(at("2024-05-10 12:00:00"));
    ASSERT_TRUE(DatabaseSetup::initSqlite());
  }
  void TearDown() override {
    GameManager::resetInstance();
    GameRules::setGachaSeedSource(nullptr);
    engine::Clock::useSystem();
  }

  static GameManager& model() { return *GameManager::getInstance(); }

  // Local time (TZ=Asia/Tokyo in tests) as Unix seconds.
  static std::time_t at(const char* localTime) {
    std::time_t t = 0;
    EXPECT_TRUE(engine::Clock::parseLocal(localTime, &t)) << localTime;
    return t;
  }
  static int now() { return static_cast<int>(engine::Clock::now()); }

  testing_support::TempWritableDir dir;
};
