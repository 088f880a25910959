// Every popup of the menu screens holds the screen beneath it; the video waiting time holds in
// every screen with a video button; a refused move leaves the screen as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Menu/CharacterSelectScene.h"
#include "Menu/GachaScene.h"
#include "Menu/SCodeScene.h"
#include "Menu/StageSelectScene.h"
#include "Menu/TitleScene.h"
#include "Native/HostMethods.h"
#include "PopupGrid.h"
#include "StageSelectFixture.h"
#include "input/EventDispatcher.h"
#include "input/TouchInput.h"
#include "ui/EditBox.h"

using NativeExt::HostMethods;

namespace {

// Adds a draw, two keywords and a loaded video to the select screens' model. Its helpers look up
// the running screen afresh on each call, so they keep working after a scene change.
class PopupRuleTest : public SelectSceneTest {
 protected:
  // The base set-up goes first because the lines below change the model it leaves behind.
  void SetUp() override {
    SelectSceneTest::SetUp();
    GameManager& m = model();
    m.setAppVersion("1.0.0");
    m.gachaCoin = 100;
    m.gachaLots = {3};
    m.parameterNumbers = {{"gacha_se_frame", 120}};
    m.gameMaster.videoAdInterval = 30;
    m.gameMaster.videoAdIncentiveCoin = 100;
    m.isVideoAdLoaded = true;
    m.userStatus.coin = 500;
    m.words["android_share_hint"] = "ひとこと";
    SCode coins;
    coins.id = 1;
    coins.keyword = "たびのはじまり";
    // Type 1 pays the detail as coins, here 100; type 0 below reads the detail as a character id,
    // here 6.
    coins.incentiveType = 1;
    coins.incentiveDetail = 100;
    coins.startDate = "2024-01-01 00:00:00";
    coins.endDate = "2024-12-31 23:59:59";
    m.sCodes[1] = coins;
    // Copied from the coin keyword, so it keeps the same start and end dates.
    SCode character = coins;
    character.id = 2;
    character.keyword = "ひみつのたまご";
    character.incentiveType = 0;
    character.incentiveDetail = 6;
    m.sCodes[2] = character;
  }

  // The running scene is a wrapper whose last child is the game screen. Gives null when no scene
  // runs, the wrapper is empty or that child is not a SceneVane.
  SceneVane* screen() const {
    engine::Scene* running = director()->getRunningScene();
    return running && !running->getChildren().empty() ? dynamic_cast<SceneVane*>(running->getChildren().back())
                                                      : nullptr;
  }
  void tap(const std::string& path) {
    engine::Node* node = harness.findNode(path);
    ASSERT_NE(node, nullptr) << path;
    harness.tap(node->getWorldCenter());
    harness.frames(1);
  }
  // Asks for the screen again every frame, so the popup may belong to a screen that appears while
  // waiting. The final lookup tells a popup that came from a limit that ran out.
  bool waitForPopup(const std::string& name, int limit = 900) {
    for (int n = 0; n < limit && !(screen() && screen()->getChildByName(name)); ++n) harness.frames(1);
    return screen() && screen()->getChildByName(name);
  }
  void typeKeyword(const std::string& text) {
    harness.frames(70);  // the entrance makes the input
    auto* box = dynamic_cast<engine::EditBox*>(harness.findNode("//editBox"));
    ASSERT_NE(box, nullptr);
    box->setText(text);
    tap("//button_ok");
  }
  // Counts the calls recorded by the fake host since they were last cleared, so tests compare it
  // with an earlier reading instead of with 0.
  int videosStarted() const { return static_cast<int>(callsOf(HostMethods::kShowAdstirVideo.name).size()); }
  int popupsNamed(const std::string& name) const {
    int n = 0;
    // Each comparison adds 0 or 1, and only direct children of the screen are counted. A screen
    // must be running, since the pointer is used unchecked.
    for (engine::Node* child : screen()->getChildren()) n += child->getName() == name;
    return n;
  }
};

TEST_F(PopupRuleTest, TapsAroundEveryMenuPopupReachNothingBeneathIt) {
  struct Case {
    const char* what;
    // Opens the screen and takes the steps that bring up the popup; the loop below does the
    // waiting.
    std::function<void()> show;
    const char* popup;
  };
  const Case cases[] = {
      {"review bonus",
       [&] {
         model().userReview.canGetReviewIncentive = true;
         run<StageSelectScene>();
       },
       "popupReviewIncentive"},
      {"locked area warning",
       [&] {
         run<StageSelectScene>();
         harness.frames(60);
         tap("//button_right");
       },
       "popupWarning"},
      {"character description", [&] { run<CharacterSelectScene>()->showCharacterDescriptionPopup(2); },
       CharacterSelectScene::kPopupName},
      {"share alert",
       [&] {
         run<CharacterSelectScene>()->showCharacterDescriptionPopup(2);
         harness.frames(60);
         tap("//popupCharacterDescription//button_twitter");
       },
       "common_share_alert"},
      {"gacha result",
       [&] {
         run<GachaScene>();
         harness.frames(60);
         tap("//button_gacha");
       },
       "popupGacha"},
      {"keyword coins",
       [&] {
         run<SCodeScene>();
         typeKeyword("たびのはじまり");
       },
       "popupUnlock"},
      {"keyword character",
       [&] {
         run<SCodeScene>();
         typeKeyword("ひみつのたまご");
       },
       "popupGacha"},
      {"video reward", [&] { run<TitleScene>()->showVideoAdIncentivePopup(); }, "popupVideoAdIncentive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The model outlives each case, and some cases spend or earn coins, so every case starts again
    // from 500.
    model().userStatus.coin = 500;
    c.show();
    ASSERT_TRUE(waitForPopup(c.popup)) << c.popup;
    harness.frames(120);  // its entrance over
    SceneVane* shown = screen();
    const std::string sceneClass = harness.runningSceneClass();
    // Read only after the popup is up, because opening it may itself have paid or charged: the
    // draw costs 100 and the coin keyword gives 100.
    const int coins = model().userStatus.coin;
    const int videos = videosStarted();
    const std::vector<engine::Vec2> points = testing_support::pointsOutsideButtons(shown->getChildByName(c.popup));
    // Without this an empty list of points would let the loop pass with no tap made.
    EXPECT_GT(points.size(), 100u);
    for (const engine::Vec2& p : points) {
      harness.tap(p);
      harness.frame();
      const std::string at = std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
      // Comes before the checks on `shown`, so the test stops when the scene has been replaced
      // instead of using the old screen's pointer.
      ASSERT_EQ(harness.runningSceneClass(), sceneClass) << at;
      ASSERT_FALSE(shown->getIsMovingScene()) << "a tap at " << at << " left the screen";
      ASSERT_EQ(model().userStatus.coin, coins) << "a tap at " << at << " drew or paid";
      ASSERT_EQ(videosStarted(), videos) << "a tap at " << at << " started a video";
      // A count of 0 means the tap closed the popup, 2 that it opened another of the same name.
      ASSERT_EQ(popupsNamed(c.popup), 1) << "a tap at " << at << " opened or closed a popup";
    }
    director()->reset();
    useWindow(540, 960);
  }
}

TEST_F(PopupRuleTest, AVideoButtonPressedWithinTheWaitingTimeStartsNoVideoAndGrantsNothing) {
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"title", [&] { run<TitleScene>(); }},
      {"gacha", [&] { run<GachaScene>(); }},
      {"character select", [&] { run<CharacterSelectScene>(); }},
  };
  auto* events = director()->getEventDispatcher();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the last video far in the past, so the first press is allowed.
    model().userStatus.lastWatchVideoAdDate = 0;
    model().userStatus.coin = 500;
    c.open();
    harness.frames(90);
    // Starts recorded by earlier cases stay in the host's list, so each case measures from its own
    // base.
    const int before = videosStarted();
    tap("//button_movie");
    ASSERT_EQ(videosStarted(), before + 1);
    // Plays the part of the video ad: the reward flag is set, then the reward and finish events
    // arrive as they would after a real video.
    model().hasVideoAdReward = true;
    events->dispatchCustomEvent("adstirVideoOnReward");
    events->dispatchCustomEvent("adstirVideoOnFinished");
    ASSERT_TRUE(waitForPopup("popupVideoAdIncentive"));
    // 500 coins plus the video reward of 100.
    EXPECT_EQ(model().userStatus.coin, 600);
    harness.frames(120);
    // The popup has to go first, since it holds the video button beneath it and the second press
    // would prove nothing.
    tap("//popupVideoAdIncentive//button_close");
    harness.seconds(6);  // the button's own short lock is over; the waiting time is not

    tap("//button_movie");
    EXPECT_EQ(videosStarted(), before + 1) << "a second video within the waiting time";
    // A reward that arrives anyway (no video was out) grants nothing and shows nothing.
    model().hasVideoAdReward = true;
    events->dispatchCustomEvent("adstirVideoOnReward");
    events->dispatchCustomEvent("adstirVideoOnFinished");
    harness.frames(5);
    // Still 600: the first reward was paid once and the stray one added nothing.
    EXPECT_EQ(model().userStatus.coin, 600);
    EXPECT_EQ(screen()->getChildByName("popupVideoAdIncentive"), nullptr);
    director()->reset();
    useWindow(540, 960);
  }
}

TEST_F(PopupRuleTest, AMoveToAScreenItDoesNotLeadToIsRefusedBeforeSavingOrHidingTheIconAd) {
  // Makes the host report that it supports icon ads, so the ad code is not skipped for that
  // reason.
  host.setResult(HostMethods::kCanSatisfyIconAdOSVersion, NativeExt::HostValue(true));
  struct Case {
    const char* what;
    std::function<SceneVane*()> open;
    SceneVane::kSceneType allowed;
  };
  const Case cases[] = {
      {"stage select", [&] { return static_cast<SceneVane*>(run<StageSelectScene>()); }, SceneVane::kSceneTitle},
      {"character select", [&] { return static_cast<SceneVane*>(run<CharacterSelectScene>()); },
       SceneVane::kSceneStageSelect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneVane* shown = c.open();
    harness.frames(60);
    // Records an icon ad for this screen; without a handle the missing stop call below could
    // simply mean there was no ad to stop.
    model().iconAdHandles[shown->getSceneName()] = 3;
    // Leaves something unsaved, so the flag shows whether a move got as far as saving: still set
    // after the refused move, clear after the allowed one.
    model().setDirty(UserDataType::kUserStatus);
    // Drops the calls made while the screen opened, so any stop call found below comes from the
    // move.
    host.clearCalls();
    shown->moveScene(SceneVane::kSceneCredit);
    harness.frames(2);
    EXPECT_TRUE(model().isDirty(UserDataType::kUserStatus)) << "nothing saved";
    EXPECT_TRUE(callsOf(HostMethods::kImobileStopAll.name).empty()) << "the icon ad stays";
    EXPECT_FALSE(shown->getIsMovingScene()) << "the screen can still move";
    // The same screen then accepts a permitted target, which shows that the refusal depended on
    // the target and left no lock behind.
    shown->moveScene(c.allowed);
    EXPECT_FALSE(model().isDirty(UserDataType::kUserStatus));
    director()->reset();
    useWindow(540, 960);
  }
}

TEST_F(PopupRuleTest, APopupAskedTwiceInAFrameShowsOnceAndTapsAfterAMoveDoNothing) {
  TitleScene* title = run<TitleScene>();
  title->showVideoAdIncentivePopup();
  // No frame runs between the two calls, so the second one must already see the first popup.
  title->showVideoAdIncentivePopup();
  EXPECT_EQ(popupsNamed("popupVideoAdIncentive"), 1);
  director()->reset();
  useWindow(540, 960);

  GachaScene* gacha = run<GachaScene>();
  harness.frames(60);
  gacha->moveScene(SceneVane::kSceneTitle);
  // In the same frame, before the next screen runs: a tap on the draw button buys nothing.
  const engine::Vec2 draw = harness.findNode("//button_gacha")->getWorldCenter();
  // Both halves of the touch use the same id and are sent with no frame between, while the old
  // screen is still up and its move has begun.
  harness.touches().began(1, draw);
  harness.touches().ended(1, draw);
  // A draw would have left 400.
  EXPECT_EQ(model().userStatus.coin, 500);
  // Lets the pending move finish, which shows that the tap did not disturb it either.
  harness.frames(3);
  EXPECT_EQ(harness.runningSceneClass(), "TitleScene");
}

TEST_F(PopupRuleTest, TheCharacterResultOfAnUnownedCharacterMakesNoRecord) {
  run<GachaScene>()->addGachaPopup(5, nullptr);
  // Checked with count because [] would create the record the test says must not exist.
  EXPECT_EQ(model().userCharacters.count(5), 0u);
  std::string count;
  // Guards the lookup repeated on the next line, whose result is dereferenced.
  ASSERT_NE(harness.findNode("//popupGacha//label_count"), nullptr);
  harness.findNode("//popupGacha//label_count")->getDisplayedText(count);
  // An unowned character reads as obtained 0 times, so the popup copes with a missing record
  // without adding one.
  EXPECT_EQ(count, "0回ＧＥＴ!");
}

}  // namespace
