#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "App/GameApp.h"
#include "Database/DatabaseSetup.h"
#include "FakeHost.h"
#include "MenuScreenTest.h"
#include "Harness.h"
#include "Manager/GameManager.h"
#include "Native/HostMethods.h"
#include "TestSupport.h"
#include "Manager/GameRules.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "render/NullRenderBackend.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Widget.h"

// A menu screen of the shop family (gacha, keyword gift, settings, credits) on the
// repository's layouts, over a small model on a fresh database: the clock pinned, sound and
// host recorded, a window of a chosen size.
class ShopSceneTest : public MenuScreenTest {
 protected:
  static constexpr int kPrice = 100;

  ShopSceneTest() : MenuScreenTest("2026-05-10 12:00:00") {}
  void SetUp() override {
    MenuScreenTest::SetUp();
    engine::FileUtils::getInstance().addSearchPath(testing_support::resourcesDir(), true);
    audio = &engine::AudioEngine::getInstance().useRecordingBackend();
    useWindow(540, 960);
    fillModel();
  }
  void TearDown() override {
    GameRules::setGachaSeedSource(nullptr);
    MenuScreenTest::TearDown();
  }

  // Seven characters (4 and 6 rare), 1 owned and equipped, the price of a draw, lots that
  // always give character 2 (the tutorial's give 3), the tutorial over, the switches on.
  static void fillModel() {
    GameManager& m = model();
    m.setAppVersion("1.0.0");
    for (int id = 1; id <= 7; ++id) {
      Character c;
      c.id = id;
      c.name = "キャラ" + std::to_string(id);
      c.description = "説明" + std::to_string(id);
      c.rarity = (id == 4 || id == 6) ? 1 : 0;
      m.characters[id] = c;
    }
    m.userCharacters = {{1, UserCharacter{1, true, 1}}};
    m.gachaCoin = kPrice;
    m.gachaLots = {2};
    m.tutorialGachaLots = {3};
    m.parameterNumbers = {{"gacha_se_frame", 120}, {"icon_ad_x_gacha", 120}, {"icon_ad_y_gacha", 240}};
    m.gameMaster.videoAdInterval = 30;
    m.gameMaster.reviewIncentiveCoin = 50;
    m.gameMaster.shareTextGacha = "ガチャ!";
    m.userReview.lastReviewVersion = "0";
    UserStatus& status = m.userStatus;
    status.coin = 500;
    status.characterId = 1;
    status.tutorialStep = 5;
    status.settingBgm = status.settingSe = status.settingNotification = true;
    m.words = {{"tutorial_gacha", "ガチャを回そう"}, {"android_share_hint", "ひとこと"}};
  }

  // Runs a new scene of type T and lets its first frames run; returns the game scene inside.
  template <typename T>
  T* run() {
    return MenuScreenTest::run<T>(2);
  }

  engine::Node* find(const std::string& path) const { return harness.findNode(path); }
  engine::Widget* widget(const std::string& path) const { return dynamic_cast<engine::Widget*>(find(path)); }
  bool shown(const std::string& path) const {
    const engine::Node* node = find(path);
    return node && Harness::isShown(node);
  }
  // A real touch on the node's centre, then one frame.
  void tap(const std::string& path) {
    engine::Node* node = find(path);
    ASSERT_NE(node, nullptr) << path;
    harness.tap(node->getWorldCenter());
    harness.frames(1);
  }
  // Frames until the scene has a child of that name (at most `limit` seconds).
  bool waitForChild(engine::Node* scene, const std::string& name, float limit = 12.f) {
    for (int i = 0; i < limit * 60 && !scene->getChildByName(name); ++i) harness.frames(1);
    return scene->getChildByName(name) != nullptr;
  }
  void waitForSceneClass(const std::string& name, float limit = 3.f) {
    for (int i = 0; i < limit * 60 && harness.runningSceneClass() != name; ++i) harness.frames(1);
  }

  // The three texts of every analytics event sent so far.
  std::vector<std::vector<std::string>> events() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : callsOf(NativeExt::HostMethods::kSendEvent.name)) {
      std::vector<std::string> texts;
      for (const auto& arg : call.args) texts.push_back(arg.asString());
      out.push_back(texts);
    }
    return out;
  }

  // The app goes to the background (the save path runs) and comes back.
  static void backgroundAndForeground() {
    GameApp::getInstance().applicationDidEnterBackground();
    GameApp::getInstance().applicationWillEnterForeground();
  }
  // What a restart would see: a new model loaded from the database.
  static GameManager& reloadFromDatabase() {
    GameManager::resetInstance();
    model().initialize();
    return model();
  }
  bool anyDirty() const {
    for (int type = 0; type <= 6; ++type) {
      if (model().isDirty(static_cast<UserDataType>(type))) return true;
    }
    return false;
  }

  engine::RecordingAudioBackend* audio = nullptr;
};
