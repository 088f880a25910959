#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Database/DatabaseSetup.h"
#include "FakeHost.h"
#include "MenuScreenTest.h"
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
class SelectSceneTest : public MenuScreenTest {
 protected:
  SelectSceneTest() : MenuScreenTest("2024-05-10 12:00:00") {}
  void SetUp() override {
    MenuScreenTest::SetUp();
    engine::FileUtils::getInstance().setSearchPaths({testing_support::resourcesDir()});
    useWindow(540, 960);
    fillModel(27, 3);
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
    m.words = {{"review_title", "たのしんでる?"},       {"review_text", "レビューしてね"},
               {"review_button_yes", "書く"},           {"review_button_no", "あとで"},
               {"review_button_never", "もう出さない"}, {"tessaron_wall_android", "https://apps.example.invalid/"}};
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
    return MenuScreenTest::run<T>(3);
  }
};
