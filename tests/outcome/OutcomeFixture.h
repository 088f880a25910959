#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Database/DatabaseSetup.h"
#include "Game/Outcome/ClearCoinPopup.h"
#include "../manager/ModelTestFixture.h"
#include "OutcomeTestScene.h"
#include "Game/Outcome/StageResult.h"
#include "Manager/GameManager.h"
#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SceneVane.h"
#include "TestSupport.h"
#include "Util/GameUtil.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "input/TouchInput.h"
#include "render/NullRenderBackend.h"
#include "scene/Director.h"
#include "ui/Text.h"
#include "ui/Widget.h"

// A fresh model (18 normal stages in two areas and a third area record, five clears open the
// next area) on a fresh database, the real layouts, and a running test scene.
class OutcomeTest : public ModelTest {
 protected:
  static constexpr int kStartCoins = 100;

  void SetUp() override {
    ModelTest::SetUp();
    engine::FileUtils::getInstance().addSearchPath(testing_support::resourcesDir(), true);
    GameManager& m = model();
    m.initialize();
    m.gameMaster.requiredStageClearCountForNextArea = 5;
    m.gameMaster.shareIncentiveCoin = 10;
    m.gameMaster.videoAdInterval = 30;
    for (int s = 1; s <= 18; ++s) m.stages[s] = Stage{s};
    m.areas[1] = Area{1, 0, 0};
    m.areas[2] = Area{2, 50, 1};
    m.areas[3] = Area{3, 80, 2};
    m.userAreas[1] = UserArea{1, true};
    m.userStatus.coin = kStartCoins;
    m.userStatus.characterId = 1;
    m.userStatus.tutorialStep = 5;
    m.gachaCoin = 300;
    m.setAppVersion("1.0.0");
    m.userDataUpdateFlags.clear();
    useScreen(540, 960);
  }
  void TearDown() override {
    engine::Director::getInstance()->reset();
    ModelTest::TearDown();
  }

  void useScreen(float width, float height) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderBackend(std::make_unique<engine::NullRenderBackend>(engine::Size(width, height)));
    director->setDesignResolutionSize(960, 1704);
    scene = OutcomeTestScene::create();
    director->runWithScene(scene);
    director->mainLoop(1.f / 60);
  }

  // The play ends on stage `id` of `type`, the result built as the scene would build it.
  void playStage(StageType type, int id, CoinFlags atStart, CoinFlags collected) {
    model().setCurrentStage(CurrentStage{type, id});
    scene->makeResult(std::move(atStart), std::move(collected));
  }
  void clearStages(std::initializer_list<int> ids) {
    for (int id : ids) model().userStages[id] = UserStage{id, true, {}};
  }
  void addEvent(int id, const char* start, const char* end, int coins = 3) {
    model().stageEvents[id] = StageEvent{id, "イベント" + std::to_string(id), coins, start, end, "", ""};
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.f / 60);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  engine::Node* child(const std::string& name) const { return scene->getChildByName(name); }
  static engine::Node* find(engine::Node* root, const std::string& path) { return CsbUtil::findTarget(root, path); }
  // The node's own switch (the popup itself is hidden for the first frame of its entrance).
  static bool shown(engine::Node* root, const std::string& path) {
    engine::Node* node = find(root, path);
    return node && node->isVisible();
  }
  static std::string textOf(engine::Node* root, const std::string& path) {
    auto* text = dynamic_cast<engine::Text*>(find(root, path));
    return text ? text->getString() : "<no text node>";
  }
  // A finger's tap on the widget's centre, through the event dispatcher; false (and no tap)
  // when the widget would not take it: missing, hidden, locked or shrunk to nothing.
  static bool tap(engine::Node* root, const std::string& path) {
    auto* widget = dynamic_cast<engine::Widget*>(find(root, path));
    if (!widget || !widget->isEnabled() || !widget->isTouchEnabled() || !widget->isVisibleInTree()) return false;
    const engine::Vec2 centre = widget->convertToWorldSpace(widget->getAnchorPointInPoints());
    if (!widget->hitTest(centre)) return false;
    engine::TouchInput input(engine::Director::getInstance()->getEventDispatcher());
    input.began(1, centre);
    input.ended(1, centre);
    return true;
  }

  OutcomeTestScene* scene = nullptr;
};
