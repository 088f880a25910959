// The result screens on a bare scene: the clear sequence, its popups and the result buttons.
#include <functional>

#include "OutcomeFixture.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "layout/LayoutReader.h"

namespace {

// At 60 frames a second this is about 4.08 s. Some tests run it out in full before tapping a
// button on the success popup; others pass it to runUntil as the longest wait for the coin popup.
constexpr int kSuccessFrames = 245;  // the popup's entrance, a little over four seconds

// Adds two things to the shared outcome fixture: an audio backend that remembers what was played,
// and layouts swapped for the length of one test. Both reach into engine singletons that outlive
// the test, so whatever a test swaps in the layout cache has to be listed in replacedLayouts for
// TearDown to take out again.
class StageResultTest : public OutcomeTest {
 protected:
  void SetUp() override {
    OutcomeTest::SetUp();
    // Points at the backend the engine hands back by reference; the fixture does not delete it.
    sounds = &engine::AudioEngine::getInstance().useRecordingBackend();
  }
  void TearDown() override {
    for (const std::string& file : replacedLayouts) engine::LayoutReader::getInstance().removeFromCache(file);
    OutcomeTest::TearDown();
  }

  // Frames until pred holds; -1 when it does not within `limit`.
  int runUntil(const std::function<bool()>& pred, int limit) {
    // The predicate is tested before a frame is run, so a condition that already holds gives 0.
    // The limit is inclusive: with 60 there are up to 61 checks, and a failed wait has run 61
    // frames by the time it returns -1. Callers therefore compare the result with 0 rather than
    // treating it as a truth value.
    for (int n = 0; n <= limit; ++n) {
      if (pred()) return n;
      frames(1);
    }
    return -1;
  }
  engine::Node* success() const { return child(StageResult::kSuccessName); }
  engine::Node* coinPopup() const { return child("game_popup_coin_get"); }
  int playedCount(const std::string& name) const {
    int n = 0;
    // Adds 1 for a path that contains the name anywhere, so tests can leave out the folder and the
    // extension. A short name would also count longer names that contain it.
    for (const std::string& path : sounds->playedEffects()) n += path.find(name) != std::string::npos;
    return n;
  }
  // A layout whose nodes are all missing.
  void emptyLayout(const std::string& file) {
    // Stored under the real file's name, so it has to be in place before the popup that uses that
    // layout is created.
    engine::LayoutReader::getInstance().loadFromString(R"({"root": {"type": "Node", "name": "empty"}})", file);
    replacedLayouts.push_back(file);
  }

  engine::RecordingAudioBackend* sounds = nullptr;
  std::vector<std::string> replacedLayouts;
};

// Stages 1 and 2 plus the stage 9 just played make three clears, and the warning asks for two
// more, so five open the next area. Next is visible here, but a push brings up the warning instead
// of a scene move, and the button must work again once the warning has closed.
TEST_F(StageResultTest, LastStageOfAnAreaWithTooFewClearsWarnsWithTheCount) {
  clearStages({1, 2});
  playStage(StageType::kNormal, 9, {}, {});
  scene->result->showSuccessPopup();
  ASSERT_NE(success(), nullptr);
  EXPECT_EQ(textOf(success(), "//label_stage"), "9");
  EXPECT_TRUE(find(success(), "//button_next")->isVisible());
  EXPECT_FALSE(tap(success(), "//button_next")) << "buttons wait for the clear sequence";

  frames(kSuccessFrames);
  ASSERT_TRUE(tap(success(), "//button_next"));
  engine::Node* warning = child(ResultButtons::kWarningName);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(textOf(warning, "//label_description"),
            "このエリアのステージを\nあと2ステージクリアすると\n次のエリアが解放されます");
  EXPECT_TRUE(scene->moves.empty());

  frames(60);
  ASSERT_TRUE(tap(warning, "//button_close"));
  // The node is looked up again by name on each frame, because the warning pointer must not be
  // used once the popup is gone.
  EXPECT_GE(runUntil([&] { return child(ResultButtons::kWarningName) == nullptr; }, 120), 0);
  EXPECT_TRUE(tap(success(), "//button_next")) << "next is unlocked again after the warning";
}

// Stage 5 is the fifth clear after 1 to 4, which opens area 2. The model is changed in full inside
// showSuccessPopup; the popups that follow, coins first and then the unlock, just display it. That
// order keeps the reward even if the player leaves during the animation.
TEST_F(StageResultTest, ClearThatOpensTheAreaShowsCoinsThenTheUnlockOnce) {
  clearStages({1, 2, 3, 4});
  playStage(StageType::kNormal, 5, {}, {{1, true}});
  scene->result->showSuccessPopup();
  // Recorded before any animation: one coin and area 2's fifty.
  EXPECT_EQ(model().userStatus.coin, kStartCoins + 1 + 50);
  EXPECT_TRUE(model().userAreas.at(2).isOpened);
  EXPECT_TRUE(model().userStages.at(5).isClear);

  ASSERT_GE(runUntil([&] { return coinPopup() != nullptr; }, kSuccessFrames), 0);
  EXPECT_EQ(child(StageResult::kUnlockName), nullptr) << "the unlock waits for the coins";
  // The coin popup has to be gone by the frame on which the unlock appears, so the two do not
  // overlap.
  ASSERT_GE(runUntil([&] { return child(StageResult::kUnlockName) != nullptr; }, 200), 0);
  EXPECT_EQ(coinPopup(), nullptr);
  EXPECT_EQ(textOf(child(StageResult::kUnlockName), "//label_description"), "50コインプレゼント！");

  frames(120);
  // The same sum as before the animations: showing the gift must not pay the fifty coins a second
  // time.
  EXPECT_EQ(model().userStatus.coin, kStartCoins + 1 + 50);
  EXPECT_TRUE(tap(child(StageResult::kUnlockName), "//button_close"));
  EXPECT_GE(runUntil([&] { return child(StageResult::kUnlockName) == nullptr; }, 120), 0);
  EXPECT_TRUE(tap(success(), "//button_back"));
  ASSERT_EQ(scene->moves.size(), 1u);
  EXPECT_EQ(scene->moves[0], SceneVane::kSceneStageSelect);
}

// The first result wins, whatever comes after it. The coin total would reach kStartCoins + 2 if
// the second success were recorded, and a failed popup would stand beside the success if the late
// failure were let through.
TEST_F(StageResultTest, ASecondResultIsIgnoredAndTheClearCountsOnce) {
  playStage(StageType::kNormal, 2, {}, {{1, true}});
  scene->result->showSuccessPopup();
  scene->result->showSuccessPopup();
  scene->result->showFailedPopup();
  EXPECT_EQ(model().userStatus.coin, kStartCoins + 1);
  EXPECT_EQ(child(StageResult::kFailedName), nullptr);
  int popups = 0;
  // Counts the scene's children by name, since a lookup by name could not tell one popup from two.
  for (engine::Node* node : scene->getChildren()) popups += node->getName() == StageResult::kSuccessName;
  EXPECT_EQ(popups, 1);
}

// The third argument of playStage is the coins held before the stage and the fourth those held
// after it. Here they are equal, so there is nothing new to pay or to show.
TEST_F(StageResultTest, ReplayWithoutNewCoinsShowsNoCoinPopup) {
  model().userStages[3] = UserStage{3, true, {{1, true}}};
  playStage(StageType::kNormal, 3, {{1, true}}, {{1, true}});
  scene->result->showSuccessPopup();
  // Here -1 is the wanted result: the coin popup stays away for the whole entrance and a further
  // second.
  EXPECT_EQ(runUntil([&] { return coinPopup() != nullptr; }, kSuccessFrames + 60), -1);
  EXPECT_EQ(model().userStatus.coin, kStartCoins);
  EXPECT_TRUE(tap(success(), "//button_back"));
}

// Coin numbers start at 1 and popup slots at 0, so coin 2 is coin_1. The model has the new total
// from the start, while the label begins at the old balance of 100 and steps to 101 when the coin
// lands.
TEST_F(StageResultTest, NewSecondCoinAnimatesAloneBesideTheHeldFirst) {
  model().userStages[4] = UserStage{4, true, {{1, true}, {2, false}, {3, false}}};
  playStage(StageType::kNormal, 4, {{1, true}, {2, false}, {3, false}}, {{1, true}, {2, true}, {3, false}});
  scene->result->showSuccessPopup();
  ASSERT_GE(runUntil([&] { return coinPopup() != nullptr; }, kSuccessFrames), 0);
  frames(2);
  engine::Node* popup = coinPopup();
  // Opacity tells the states apart: the gold image of a slot is at 255 for a coin that is held and
  // at 0 for one that is not, or not yet, shown.
  auto goldOpacity = [&](int slot) {
    return find(find(popup, "//coin_" + std::to_string(slot)), "//coin_gold")->getOpacity();
  };
  ASSERT_NE(find(find(popup, "//coin_0"), "//coin_gold"), nullptr);
  EXPECT_EQ(goldOpacity(0), 255) << "the held coin shows at once";
  EXPECT_EQ(goldOpacity(1), 0);
  EXPECT_EQ(textOf(popup, "//label_coin"), "100");

  // The label and the sound are checked on the same frame, while the gold image may take up to 60
  // more frames to become opaque.
  ASSERT_GE(runUntil([&] { return textOf(popup, "//label_coin") == "101"; }, 60), 0);
  EXPECT_EQ(playedCount("se_coin_get"), 1);
  EXPECT_GE(runUntil([&] { return goldOpacity(1) == 255; }, 60), 0);
  EXPECT_EQ(goldOpacity(2), 0) << "slot 3 was never collected";
  // From here on popup may point at a removed node, so the remaining checks use the model and the
  // result object.
  EXPECT_GE(runUntil([&] { return coinPopup() == nullptr; }, 120), 0);
  EXPECT_EQ(model().userStatus.coin, kStartCoins + 1);
  EXPECT_EQ(scene->result->getCoinBalanceShown(), kStartCoins + 1);
}

// One coin is held and two are new, so the counter starts at 1 / 3 and takes two steps. The
// balance label moves with it, 101 and then 102, although the model has had both coins since
// showSuccessPopup.
TEST_F(StageResultTest, EventStageCountsTwoNewCoinsHalfASecondApart) {
  addEvent(2, "2024-05-01 00:00:00", "2024-05-31 00:00:00", 3);
  playStage(StageType::kEvent, 2, {{1, true}}, {{1, true}, {2, true}, {3, true}});
  scene->result->showSuccessPopup();
  EXPECT_EQ(model().userStatus.coin, kStartCoins + 2);
  EXPECT_FALSE(shown(success(), "//label_stage"));
  EXPECT_TRUE(shown(success(), "//event_title"));
  EXPECT_EQ(textOf(success(), "//label_event_title"), "イベント2");

  ASSERT_GE(runUntil([&] { return child(ClearCoinPopup::kEventName) != nullptr; }, kSuccessFrames), 0);
  engine::Node* popup = child(ClearCoinPopup::kEventName);
  EXPECT_EQ(textOf(popup, "//label_coin_get"), "1 / 3");
  const int toSecond = runUntil([&] { return textOf(popup, "//label_coin_get") == "2 / 3"; }, 60);
  ASSERT_GE(toSecond, 0);
  EXPECT_EQ(textOf(popup, "//label_coin"), "101");
  // Counted from the frame on which 2 / 3 appeared, so it measures the gap between the two steps:
  // 30 frames at 60 a second, give or take one.
  const int toThird = runUntil([&] { return textOf(popup, "//label_coin_get") == "3 / 3"; }, 60);
  EXPECT_NEAR(toThird, 30, 1) << "half a second between the steps";
  EXPECT_EQ(textOf(popup, "//label_coin"), "102");
  EXPECT_GE(runUntil([&] { return child(ClearCoinPopup::kEventName) == nullptr; }, 90), 0);
}

// With an interval of 1, a single counted retry is enough to allow the ad. The first retry is
// pushed straight on the result with playState 1 and is counted; the second comes from the failed
// popup with playState 2 and is not. Both lead back to the game scene.
TEST_F(StageResultTest, RetryCountsTowardTheRetryAdOnlyFromTheNavigationBar) {
  model().parameterNumbers["interstitial_ad_interval_retry"] = 1;
  playStage(StageType::kNormal, 2, {}, {});
  scene->playState = 1;
  scene->result->pushRetry();
  EXPECT_EQ(model().userStatus.interstitialAdCountRetry, 1);
  EXPECT_TRUE(model().userStatus.canShowInterstitialAd);
  ASSERT_EQ(scene->moves.size(), 1u);
  EXPECT_EQ(scene->moves[0], SceneVane::kSceneGame);

  // Cleared by hand so that the later check can tell whether the popup's retry set it again.
  model().userStatus.canShowInterstitialAd = false;
  scene->playState = 2;
  scene->result->showFailedPopup();
  frames(2);
  engine::Node* failed = child(StageResult::kFailedName);
  ASSERT_NE(failed, nullptr);
  EXPECT_FALSE(shown(failed, "//button_next"));
  ASSERT_TRUE(tap(failed, "//button_retry")) << "failure buttons work at once";
  EXPECT_EQ(model().userStatus.interstitialAdCountRetry, 1);
  EXPECT_FALSE(model().userStatus.canShowInterstitialAd);
  EXPECT_EQ(scene->moves.size(), 2u);
}

TEST_F(StageResultTest, FailurePlaysTheGameOverSoundAtFrameThirty) {
  playStage(StageType::kNormal, 7, {}, {});
  scene->result->showFailedPopup();
  EXPECT_EQ(textOf(child(StageResult::kFailedName), "//label_stage"), "7");
  // Waits for the count to become exactly 1; the accepted range is 29 to 33 frames after the popup
  // was asked for.
  const int at = runUntil([&] { return playedCount("se_gameover") == 1; }, 60);
  EXPECT_NEAR(at, 31, 2);
  // About half a second in, the popup is not yet counted toward its ad; the 150 frames that follow
  // cover the rest of its entrance.
  EXPECT_EQ(model().userStatus.interstitialAdCountResultPopup, 0);
  frames(150);
  EXPECT_EQ(model().userStatus.interstitialAdCountResultPopup, 1) << "counted once the popup has settled";
  EXPECT_FALSE(model().userStages.count(7)) << "a failure records nothing";
}

// Event 4 ended on 30 April, before the fixture's clock, so next skips it and goes from 2 to 6.
// The current stage in the model changes along with the move, because the move itself names just
// the game scene.
TEST_F(StageResultTest, EventNextGoesToTheNextValidEventStage) {
  addEvent(2, "2024-05-01 00:00:00", "2024-05-31 00:00:00");
  addEvent(4, "2024-04-01 00:00:00", "2024-04-30 00:00:00");
  addEvent(6, "2024-05-01 00:00:00", "2024-05-31 00:00:00");
  playStage(StageType::kEvent, 2, {}, {});
  scene->result->showSuccessPopup();
  frames(kSuccessFrames);
  ASSERT_TRUE(tap(success(), "//button_next"));
  EXPECT_EQ(model().getCurrentStage().type, StageType::kEvent);
  EXPECT_EQ(model().getCurrentStage().id, 6);
  ASSERT_EQ(scene->moves.size(), 1u);
  EXPECT_EQ(scene->moves[0], SceneVane::kSceneGame);
}

// A stage with nothing after it hides next, and a push of next anyway leaves the player where
// they are.
TEST_F(StageResultTest, WithoutANextStageNextIsHiddenAndStaysOnTheScene) {
  // With area 2 open, a closed area cannot be the reason that next is hidden after stage 18.
  model().userAreas[2] = UserArea{2, true};
  addEvent(3, "2024-05-01 00:00:00", "2024-05-31 00:00:00");
  addEvent(5, "2024-04-01 00:00:00", "2024-04-30 00:00:00");  // over before the clock's day
  const struct {
    const char* what;
    StageType type;
    int id;
  } cases[] = {
      {"the last normal stage", StageType::kNormal, 18},
      {"the last valid event stage", StageType::kEvent, 3},
      {"an event stage no longer valid, above every valid one", StageType::kEvent, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A scene ignores a second result, so every case starts over with useScreen before it plays
    // its stage.
    useScreen(540, 960);
    playStage(c.type, c.id, {}, {});
    scene->result->showSuccessPopup();
    EXPECT_FALSE(shown(success(), "//button_next"));
    // Calls the handler directly, past the hidden button, to show that the handler itself also
    // refuses when there is no next stage.
    scene->result->getButtons().pushNextStage();
    EXPECT_TRUE(scene->moves.empty());
    EXPECT_EQ(model().getCurrentStage().type, c.type);
    EXPECT_EQ(model().getCurrentStage().id, c.id);
  }
}

// Clearing stage 3 at tutorial step 2 moves the step to 3 at once. After the entrance the usual
// unlocking is narrowed: back stays dead, gacha works, and the dialog takes its text from the
// words table.
TEST_F(StageResultTest, GachaTutorialUnlocksOnlyGachaAndPointsAtIt) {
  model().userStatus.tutorialStep = 2;
  model().userStatus.coin = 400;
  model().words["tutorial_stage3_clear"] = "ガチャを引いてみよう";
  playStage(StageType::kNormal, 3, {}, {});
  scene->result->showSuccessPopup();
  EXPECT_EQ(model().userStatus.tutorialStep, 3);
  EXPECT_TRUE(shown(success(), "//tutorial_panel"));
  frames(kSuccessFrames);
  EXPECT_FALSE(tap(success(), "//button_back"));
  EXPECT_NE(child("tutorialDialog"), nullptr);
  EXPECT_NE(child("tutorialHand"), nullptr);
  EXPECT_EQ(textOf(child("tutorialDialog"), "//label_description"), "ガチャを引いてみよう");
  ASSERT_TRUE(tap(success(), "//button_gacha"));
  EXPECT_EQ(scene->moves.back(), SceneVane::kSceneGacha);
}

// One row of the table below: the player's state before a failed stage, and whether the gacha
// block should then be visible.
struct GachaCase {
  const char* label;
  int tutorialStep;
  int stage;
  int coins;
  bool gachaShown;
};

// The rows 300 and 299 pin the price limit from both sides. The last two rows share step 1 and 900
// coins and differ in the stage, 2 or 12, so neither the step nor the coins alone decide.
TEST_F(StageResultTest, GachaEntryNeedsCoinsAndNoStageTutorial) {
  const GachaCase cases[] = {
      {"enough coins", 5, 12, 300, true},
      {"too few coins", 5, 12, 299, false},
      {"stage tutorial", 1, 2, 900, false},
      {"tutorial progress past the stage", 1, 12, 900, true},
  };
  for (const GachaCase& c : cases) {
    SCOPED_TRACE(c.label);
    useScreen(540, 960);
    model().userStatus.tutorialStep = c.tutorialStep;
    model().userStatus.coin = c.coins;
    playStage(StageType::kNormal, c.stage, {{1, true}}, {{1, true}});
    scene->result->showFailedPopup();
    scene->result->setGachaButton();
    EXPECT_EQ(find(child(StageResult::kFailedName), "//gacha")->isVisible(), c.gachaShown);
  }
}

// The video and gacha blocks stand just above the navigation bar's buttons (they end at 259 on
// short screens, 322 on others), never on them nor on the banner; on short screens the card is
// centred over them as before.
TEST_F(StageResultTest, TheBlocksStandOnTheNavigationBar) {
  // blocksWorldY is measured from the bottom of the screen: 259 + 135 = 394 on the short screen
  // and 322 + 135 = 457 on the other.
  const struct {
    float width, height, blocksWorldY;
    bool shortScreen;
  } cases[] = {{540, 900, 259 + 135, true}, {540, 960, 322 + 135, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.height));
    useScreen(c.width, c.height);
    playStage(StageType::kNormal, 2, {}, {});
    scene->result->showSuccessPopup();
    // The popup's nodes are placed relative to the middle of the screen, so the middle is taken
    // off the world height. With a visible height of 900 that gives 394 - 450 = -56 for the blocks
    // and -28 for the card; with 960 the blocks are at 457 - 480 = -23.
    const float middle = engine::Director::getInstance()->getVisibleSize().height / 2;
    EXPECT_FLOAT_EQ(find(success(), "//movie")->getPositionY(), c.blocksWorldY - middle);
    EXPECT_FLOAT_EQ(find(success(), "//gacha")->getPositionY(), c.blocksWorldY - middle);
    if (c.shortScreen) {
      EXPECT_FLOAT_EQ(find(success(), "//contents")->getPositionY(), (c.blocksWorldY - middle) / 2.f);
    }
  }
}

// Each step of the clear sequence looks up nodes in its layout, and with the three layouts emptied
// those lookups find nothing. The sequence must still run to its end, and the clear must still be
// paid and saved: two new coins plus the fifty for area 2.
TEST_F(StageResultTest, MissingPopupNodesSkipTheirStepsAndTheClearStands) {
  testing_support::LogCapture log;
  for (const char* file : {StageResult::kSuccessLayout, ClearCoinPopup::kLayout, StageResult::kUnlockLayout}) {
    emptyLayout(file);
  }
  clearStages({1, 2, 3, 4});
  playStage(StageType::kNormal, 5, {}, {{1, true}, {3, true}});
  scene->result->showSuccessPopup();
  // 645 frames in all, enough for the entrance and the steps after it.
  frames(kSuccessFrames + 400);
  EXPECT_EQ(model().userStatus.coin, kStartCoins + 2 + 50);
  EXPECT_TRUE(model().userAreas.at(2).isOpened);
  EXPECT_EQ(model().userStatus.interstitialAdCountResultPopup, 1) << "the sequence reached its end";
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStage)) << "saved";
}

}  // namespace

namespace {

// The alert appears a few frames after the push, once the screenshot has been taken, and the
// buttons are locked in between. Without that lock a second push could start another share.
TEST_F(StageResultTest, TweetOpensTheShareAlertWhoseCancelClosesIt) {
  playStage(StageType::kNormal, 12, {}, {});
  scene->result->showFailedPopup();
  frames(2);
  engine::Node* failed = child(StageResult::kFailedName);
  ASSERT_TRUE(tap(failed, "//button_twitter"));
  EXPECT_FALSE(tap(failed, "//button_twitter")) << "locked while the screenshot is taken";
  ASSERT_GE(runUntil([&] { return child(ResultButtons::kShareAlertName) != nullptr; }, 10), 0);
  engine::Node* alert = child(ResultButtons::kShareAlertName);
  EXPECT_TRUE(scene->hasButton(ResultButtons::kSend));
  frames(60);
  ASSERT_TRUE(tap(alert, "//alert_button_cancel"));
  // Looked up by name again, since alert is no longer valid once the popup has closed.
  EXPECT_GE(runUntil([&] { return child(ResultButtons::kShareAlertName) == nullptr; }, 120), 0);
  EXPECT_TRUE(tap(failed, "//button_twitter")) << "unlocked again once the alert was shown";
}

// The two waits fall on either side of the limit: 4.9 s after the push the button is still locked,
// and at 5.1 s it answers again.
TEST_F(StageResultTest, VideoButtonStaysLockedForFiveSeconds) {
  playStage(StageType::kNormal, 12, {}, {});
  scene->result->showFailedPopup();
  frames(2);
  engine::Node* failed = child(StageResult::kFailedName);
  frames(90);  // the video block has grown in
  ASSERT_TRUE(tap(failed, "//button_movie"));
  seconds(4.9f);
  EXPECT_FALSE(tap(failed, "//button_movie"));
  seconds(0.2f);
  EXPECT_TRUE(tap(failed, "//button_movie"));
}

}  // namespace
