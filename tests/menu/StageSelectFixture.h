#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Database/DatabaseSetup.h"
#include "FakeHost.h"
#include "Harness.h"
#include "Manager/GameManager.h"
#include "TestSupport.h"
#include "Util/GameUtil.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "layout/LayoutReader.h"
#include "render/NullRenderBackend.h"
#include "scene/Director.h"
#include "scene/Scene.h"

// A select screen on the repository's layouts, over a small model on a fresh database, in a
// window of a chosen size; the clock pinned, the host recorded.
class SelectSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::resetInstance();
    engine::Clock::setFixed(at("2024-05-10 12:00:00"));
    ASSERT_TRUE(DatabaseSetup::initSqlite());
    searchPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({testing_support::resourcesDir()});
    useWindow(540, 960);
    fillModel(27, 3);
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

  // `stages` normal stages in `areas` areas (nine each, colour types 1..), area 1 open, seven
  // characters of which 1 and 2 are owned and 1 equipped, the tutorial over.
  static void fillModel(int stages, int areas) {
    GameManager& m = model();
    m.stages.clear();
    for (int id = 1; id <= stages; ++id) m.stages[id] = Stage{id};
    m.areas.clear();
    for (int id = 1; id <= areas; ++id) m.areas[id] = Area{id, 10, id};
    m.userAreas = {{1, UserArea{1, true}}};
    m.gameMaster.requiredStageClearCountForNextArea = 6;
    m.gameMaster.reviewIncentiveCoin = 30;
    m.gachaCoin = 50;
    m.characters.clear();
    for (int id = 1; id <= 7; ++id) {
      Character c;
      c.id = id;
      c.name = "キャラ" + std::to_string(id);
      c.description = "説明" + std::to_string(id);
      c.displayOrder = id;
      m.characters[id] = c;
    }
    m.userCharacters = {{1, UserCharacter{1, true, 3}}, {2, UserCharacter{2, true, 1}}};
    m.userStatus.characterId = 1;
    m.userStatus.coin = 120;
    m.userStatus.tutorialStep = 5;
    m.words = {{"review_title", "たのしんでる?"}, {"review_text", "レビューしてね"}, {"review_button_yes", "書く"},
               {"review_button_no", "あとで"}, {"review_button_never", "もう出さない"},
               {"tessaron_wall_android", "https://apps.example.invalid/"}};
  }
  static void addEvent(int id, const std::string& start, const std::string& end) {
    StageEvent event;
    event.id = id;
    event.name = "イベント" + std::to_string(id);
    event.coin = 3;
    event.startDate = start;
    event.endDate = end;
    model().stageEvents[id] = event;
  }
  static void clearStages(int first, int last) {
    for (int id = first; id <= last; ++id) model().userStages[id] = UserStage{id, true, {}};
  }

  // Runs a new scene of type T and lets its delayed start run; returns the game scene inside.
  template <typename T>
  T* run() {
    engine::Scene* wrapper = T::createScene();
    director()->runWithScene(wrapper);
    harness.frames(3);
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
};
