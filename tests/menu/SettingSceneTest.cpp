/*
 * Drives the settings screen by tapping its check boxes and buttons, and the credit screen reached
 * from it. The table kSwitches ties each check box to its UserStatus field, and several tests loop
 * over it. Effects are read where they land: in the model, the audio engine, the recorded host
 * calls, or a model reloaded from the database. Scenes get 60 frames after they start before
 * anything is tapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "BuildSettings.h"
#include "GachaShopFixture.h"
#include "Menu/CreditScene.h"
#include "Menu/SettingPages.h"
#include "Menu/SettingScene.h"
#include "ui/CheckBox.h"

namespace {

using SettingSceneTest = ShopSceneTest;

// The pointer to member lets one loop read and write a different bool of UserStatus for each check
// box.
struct SwitchCase {
  const char* path;
  bool UserStatus::*field;
};
const SwitchCase kSwitches[] = {{"//check_bgm", &UserStatus::settingBgm},
                                {"//check_push", &UserStatus::settingNotification},
                                {"//check_se", &UserStatus::settingSe}};

TEST_F(SettingSceneTest, EachSwitchShowsItsFieldAndATapChangesItUntilSaved) {
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.path);
    // Set before the scene is run, because the check box must show the stored value when it
    // appears.
    model().userStatus.*c.field = true;
    useWindow(540, 960);
    run<SettingScene>();
    harness.frames(60);
    auto* box = dynamic_cast<engine::CheckBox*>(find(c.path));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    // Drops earlier sounds, so that the effect found below can only come from this tap.
    audio->clear();
    tap(c.path);
    EXPECT_FALSE(model().userStatus.*c.field);
    EXPECT_TRUE(model().isDirty(UserDataType::kUserStatus));
    ASSERT_FALSE(audio->playedEffects().empty());
    EXPECT_NE(audio->playedEffects().back().find("se_tap"), std::string::npos);
    tap(c.path);
    EXPECT_TRUE(model().userStatus.*c.field);
  }
}

TEST_F(SettingSceneTest, MusicAndEffectSwitchesApplyTheirVolumesAtOnce) {
  run<SettingScene>();
  harness.frames(60);
  engine::AudioEngine& engine = engine::AudioEngine::getInstance();
  tap("//check_bgm");
  EXPECT_EQ(engine.getBackgroundMusicVolume(), 0.f);
  tap("//check_se");
  EXPECT_EQ(engine.getEffectsVolume(), 0.f);
  // Turning the music back on must leave the effects alone: they stay at 0 until their own switch
  // is tapped.
  tap("//check_bgm");
  EXPECT_EQ(engine.getBackgroundMusicVolume(), 1.f);
  EXPECT_EQ(engine.getEffectsVolume(), 0.f);
}

TEST_F(SettingSceneTest, SwitchesSurviveARestartOnceTheAppWentToTheBackground) {
  // Stores the switches while they are still on, so the off values read at the end must come from
  // the save made on going to the background.
  model().saveData();
  run<SettingScene>();
  harness.frames(60);
  for (const SwitchCase& c : kSwitches) tap(c.path);
  backgroundAndForeground();
  // The search comes first in the condition, so a missing check box fails the check instead of
  // being dereferenced.
  for (const SwitchCase& c : kSwitches)
    EXPECT_TRUE(find(c.path) && !static_cast<engine::CheckBox*>(find(c.path))->isSelected());
  GameManager& loaded = reloadFromDatabase();
  for (const SwitchCase& c : kSwitches) EXPECT_FALSE(loaded.userStatus.*c.field) << c.path;
}

TEST_F(SettingSceneTest, NotificationSwitchDecidesWhatIsScheduledWhenTheAppLeaves) {
  struct Case {
    bool turnOff;
    size_t scheduled;
  };
  // Both cases start with one local push and notifications on, and differ only in the tap:
  // switched off, nothing is registered; left on, the one push is.
  for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
    SCOPED_TRACE(c.turnOff);
    model().setHasFinishedInitialization(true);
    model().userStatus.foxInitialization = true;
    model().userStatus.settingNotification = true;
    model().localPushes = {{1, LocalPush{1, 3600, "まってるよ"}}};
    useWindow(540, 960);
    run<SettingScene>();
    harness.frames(60);
    if (c.turnOff) tap("//check_push");
    // Forgets the calls made while the scene started, so the count covers just the trip to the
    // background and back.
    host.clearCalls();
    backgroundAndForeground();
    EXPECT_EQ(callsOf(NativeExt::HostMethods::kOnRegisterNotificationOnce.name).size(), c.scheduled);
  }
}

TEST_F(SettingSceneTest, LeavingSavesTheSwitches) {
  run<SettingScene>();
  harness.frames(60);
  tap("//check_push");
  tap("//button_back");
  waitForSceneClass("TitleScene");
  EXPECT_EQ(model().getPreviousScene(), SceneVane::kSceneSetting);
  // No trip to the background happens here, so the stored value comes from leaving the screen.
  EXPECT_FALSE(reloadFromDatabase().userStatus.settingNotification);
}

TEST_F(SettingSceneTest, LicenceAndPolicyPagesOpenInTheBrowser) {
  run<SettingScene>();
  harness.frames(60);
  tap("//button_license");
  tap("//button_rule");
  const auto calls = callsOf(NativeExt::HostMethods::kLaunchBrowser.name);
  // Stops the test unless both calls were made, since the next lines index them in the order of
  // the taps.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0].asString(), SettingPages::licenseUrl());
  EXPECT_EQ(calls[1].args[0].asString(), SettingPages::policyUrl());
  EXPECT_TRUE(widget("//button_license")->isEnabled());
}

TEST_F(SettingSceneTest, PageAddressesJoinHostAndPathWithOneSlash) {
  struct Case {
    const char* host;
    const char* path;
    const char* url;
  };
  // The cases cover a slash on both sides, on the path only and on neither; each result has
  // exactly one at the joint.
  const Case cases[] = {
      {"https://a.example/license/", "/tavisu.html", "https://a.example/license/tavisu.html"},
      {"https://a.example/policy", "/tavisu/index.html", "https://a.example/policy/tavisu/index.html"},
      {"https://a.example", "tavisu.html", "https://a.example/tavisu.html"}};
  for (const Case& c : cases) EXPECT_EQ(SettingPages::join(c.host, c.path), c.url);
  EXPECT_EQ(SettingPages::licenseUrl(), SettingPages::join(build_settings::kLicenseHost, "tavisu.html"));
}

TEST_F(SettingSceneTest, CreditsAndBackToTheSettings) {
  run<SettingScene>();
  harness.frames(60);
  tap("//button_credit");
  waitForSceneClass("CreditScene");
  ASSERT_EQ(harness.runningSceneClass(), "CreditScene");
  harness.frames(60);
  tap("//button_back");
  waitForSceneClass("SettingScene");
  EXPECT_EQ(harness.runningSceneClass(), "SettingScene");
  // Coming back from the credits, the previous scene is still the settings.
  EXPECT_EQ(model().getPreviousScene(), SceneVane::kSceneSetting);
}

TEST_F(SettingSceneTest, CreditNodesFollowAShortWindowAndKeepTheLayoutOnATallOne) {
  struct Case {
    float windowHeight;
    float visible;
    bool moved;
  };
  // The design is 960 wide on a 540 window, so heights grow by 960 / 540: 900 becomes 1600 and 960
  // becomes 1706.67.
  for (const Case& c : {Case{900, 1600, true}, Case{960, 1706.67f, false}}) {
    useWindow(540, c.windowHeight);
    run<CreditScene>();
    const float h = director()->getVisibleSize().height;
    ASSERT_NEAR(h, c.visible, 0.1f);
    if (c.moved) {
      // On the short window the nodes sit at fractions of the height: 0.45 * 1600 = 720 and 0.73 *
      // 1600 = 1168.
      EXPECT_FLOAT_EQ(find("//credit_chara")->getPositionY(), 0.45f * h);
      EXPECT_FLOAT_EQ(find("//credit_header")->getPositionY(), h);
      EXPECT_FLOAT_EQ(find("//node_logo")->getPositionY(), 0.73f * h);
    } else {
      // The layout's own values. The fractions would give 768 and about 1245.9 here, close but
      // different, so the check tells the two rules apart.
      EXPECT_FLOAT_EQ(find("//credit_chara")->getPositionY(), 767.f);
      EXPECT_FLOAT_EQ(find("//credit_header")->getPositionY(), h);  // held to the top
      EXPECT_FLOAT_EQ(find("//node_logo")->getPositionY(), 1244.f);
    }
  }
}

}  // namespace
