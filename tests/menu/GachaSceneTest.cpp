/*
 * Plays the gacha screen by touches and frames over the fixture's small model and checks coins,
 * characters, popups, analytics and the way out. A test first changes the model, then runs the
 * scene, then taps; the purchase shows in the model one frame after the tap, while the result
 * popup only comes when the draw has run its frames. The model outlives a scene, so tests that run
 * several scenes carry coins and counts over from one to the next and call useWindow to drop the
 * old scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "GachaShopFixture.h"
#include "Menu/GachaDraw.h"
#include "Menu/GachaScene.h"
#include "Menu/GachaTimeline.h"
#include "ui/Text.h"

namespace {

class GachaSceneTest : public ShopSceneTest {
 protected:
  // Taps the draw button and lets the whole draw run until the result popup is there.
  void drawToPopup(GachaScene* scene) {
    tap("//button_gacha");
    // A failed ASSERT only leaves this helper; the calling test goes on with its next line.
    ASSERT_TRUE(waitForChild(scene, "popupGacha"));
  }
  std::string text(const std::string& path) const {
    auto* label = dynamic_cast<engine::Text*>(find(path));
    return label ? label->getString() : "<none>";
  }
};

TEST_F(GachaSceneTest, ExactlyThePriceBuysOneDrawSavedAtOnceAndGreysTheButton) {
  model().userStatus.coin = kPrice;
  GachaScene* scene = run<GachaScene>();
  ASSERT_TRUE(widget("//button_gacha")->isEnabled());

  tap("//button_gacha");
  // Paid for and saved before the draw animation has got anywhere.
  EXPECT_EQ(model().userStatus.coin, 0);
  // Reading with [] would create a missing entry, so the count of 1 is what proves the character
  // was recorded.
  EXPECT_EQ(model().userCharacters[2].count, 1);
  // A clean flag after the purchase means the save has already happened.
  EXPECT_FALSE(model().isDirty(UserDataType::kUserCharacter));
  EXPECT_EQ(text("//label_coin"), "0");
  EXPECT_EQ(scene->getDrawnCharacterId(), 2);

  ASSERT_TRUE(waitForChild(scene, "popupGacha"));
  // The popup's arrival ends the draw's lock, but 0 coins are below the price of 100, so only the
  // back button comes back.
  EXPECT_FALSE(widget("//button_gacha")->isBright());
  EXPECT_FALSE(widget("//button_gacha")->isEnabled());
  EXPECT_TRUE(widget("//button_back")->isEnabled());
}

TEST_F(GachaSceneTest, TooFewCoinsGreyTheButtonAndADrawThatStartsAnywayTakesNothing) {
  model().userStatus.coin = kPrice - 1;
  GachaScene* scene = run<GachaScene>();
  EXPECT_FALSE(widget("//button_gacha")->isBright());
  // Calling the draw directly goes round the greyed button, so the draw's own coin check has to
  // refuse it.
  scene->playGacha();
  harness.frames(2);
  EXPECT_EQ(model().userStatus.coin, kPrice - 1);
  // Uses count because [] would insert the very record that must not exist.
  EXPECT_EQ(model().userCharacters.count(2), 0u);
  EXPECT_EQ(scene->getChildByName("popupGacha"), nullptr);
}

TEST_F(GachaSceneTest, ALotTheMasterDataLacksIsNotSold) {
  // The fixture defines characters 1 to 7 only, so this lot can be drawn but not found.
  model().gachaLots = {42};
  run<GachaScene>();
  tap("//button_gacha");
  EXPECT_EQ(model().userStatus.coin, 500);
  EXPECT_EQ(model().userCharacters.count(42), 0u);
  EXPECT_TRUE(logs.contains("drew character 42"));
  // The refused sale must leave the screen usable, with neither button locked for a draw that
  // never ran.
  EXPECT_TRUE(widget("//button_gacha")->isEnabled());
  EXPECT_TRUE(widget("//button_back")->isEnabled());
}

TEST_F(GachaSceneTest, RareDrawLightsTheEyeAndTheRareRays) {
  struct Case {
    int character;
    bool lit;
  };
  // The fixture makes character 4 rare and 2 common; a single lot forces the result of each draw.
  for (const Case& c : {Case{4, true}, Case{2, false}}) {
    SCOPED_TRACE(c.character);
    model().gachaLots = {c.character};
    useWindow(540, 960);
    run<GachaScene>();
    tap("//button_gacha");
    EXPECT_EQ(find("//gacha_eye")->isVisible(), c.lit);
    EXPECT_EQ(find("//light_rare")->isVisible(), c.lit);
  }
}

TEST_F(GachaSceneTest, TheJinglePlaysAtTheSoundFrameAndThePopupAtTheLastFrame) {
  GachaScene* scene = run<GachaScene>();
  tap("//button_gacha");
  const int seFrame = GachaTimeline::soundFrame();
  // Counts from the draw's first frame and stops three short: with the sound frame at 120 that is
  // 117 minus kStartFrame.
  const int before = seFrame - GachaTimeline::kStartFrame - 3;
  harness.frames(before);
  // Emptiness is tested first because back() needs at least one element.
  EXPECT_TRUE(audio->playedEffects().empty() ||
              audio->playedEffects().back().find(GachaTimeline::kJingle) == std::string::npos);
  // Six frames carry the draw from just before the sound frame to just after it, still ahead of
  // the popup.
  harness.frames(6);
  bool jingle = false;
  for (const std::string& effect : audio->playedEffects())
    jingle |= effect.find(GachaTimeline::kJingle) != std::string::npos;
  EXPECT_TRUE(jingle);
  EXPECT_EQ(scene->getChildByName("popupGacha"), nullptr);
  // The distance from the sound frame to the last frame, with two frames to spare.
  harness.frames(GachaTimeline::kEndFrame - seFrame + 2);
  EXPECT_NE(scene->getChildByName("popupGacha"), nullptr);
}

TEST_F(GachaSceneTest, SoundFrameStaysInsideTheDraw) {
  struct Case {
    float parameter;
    int frame;
  };
  // A value inside the draw is kept, 0 is raised to the start frame and 9000 is cut to the end
  // frame.
  for (const Case& c : {Case{120, 120}, Case{0, GachaTimeline::kStartFrame}, Case{9000, GachaTimeline::kEndFrame}}) {
    model().parameterNumbers["gacha_se_frame"] = c.parameter;
    EXPECT_EQ(GachaTimeline::soundFrame(), c.frame) << c.parameter;
  }
  // With no parameter at all the result is the start frame, the same as for 0.
  model().parameterNumbers.erase("gacha_se_frame");
  EXPECT_EQ(GachaTimeline::soundFrame(), GachaTimeline::kStartFrame);
}

TEST_F(GachaSceneTest, TutorialDrawUsesTheTutorialLotsAndOnlySelectLeads) {
  model().userStatus.tutorialStep = 3;
  GachaScene* scene = run<GachaScene>();
  EXPECT_FALSE(shown("//button_back"));
  EXPECT_FALSE(shown("//movie"));
  EXPECT_FALSE(shown("//rev"));
  harness.frames(60);  // the entrance ends; the hand points at the draw button
  EXPECT_NE(scene->getChildByName("tutorialHand"), nullptr);

  drawToPopup(scene);
  // The ordinary lots hold only 2 and the tutorial lots only 3, so 3 shows which list was used.
  EXPECT_EQ(scene->getDrawnCharacterId(), 3);
  for (const char* path : {"//button_close", "//button_chara", "//button_twitter", "//button_share"}) {
    EXPECT_FALSE(widget(std::string("//popupGacha") + path)->isEnabled()) << path;
  }
  EXPECT_TRUE(shown("//popupGacha//tutorial_panel"));
  ASSERT_TRUE(widget("//popupGacha//button_select")->isEnabled());

  tap("//popupGacha//button_select");
  EXPECT_EQ(model().userStatus.tutorialStep, 4);
  EXPECT_EQ(model().userStatus.characterId, 3);
  waitForSceneClass("StageSelectScene");
  EXPECT_EQ(harness.runningSceneClass(), "StageSelectScene");
  EXPECT_EQ(model().getPreviousScene(), SceneVane::kSceneGacha);
  // The new tutorial step and the equipped character were saved on the way to the next scene.
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStatus));
}

TEST_F(GachaSceneTest, AnalyticsCountsEveryDrawEver) {
  struct Case {
    int playedBefore;
    const char* category;
  };
  // The number in the category includes the current draw: 0 earlier draws give Gacha1, 9 give
  // Gacha10.
  for (const Case& c : {Case{0, "Gacha1"}, Case{9, "Gacha10"}}) {
    // Forgets the previous round's events, so the last one must come from this draw.
    host.clearCalls();
    model().userStatus.gachaPlayCount = c.playedBefore;
    useWindow(540, 960);
    run<GachaScene>();
    tap("//button_gacha");
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().back(), (std::vector<std::string>{c.category, "2", ""}));
    EXPECT_EQ(model().userStatus.gachaPlayCount, c.playedBefore + 1);
  }
}

TEST_F(GachaSceneTest, BackLeadsToTheRecordedSceneButNeverBackIntoLevelPlay) {
  struct Case {
    int previous;
    SceneVane::kSceneType target;
  };
  const Case cases[] = {{SceneVane::kSceneGame, SceneVane::kSceneStageSelect},
                        {SceneVane::kSceneStageSelect, SceneVane::kSceneStageSelect},
                        {SceneVane::kSceneCharacterSelect, SceneVane::kSceneCharacterSelect},
                        {SceneVane::kSceneTitle, SceneVane::kSceneTitle},
                        {SceneVane::kSceneNone, SceneVane::kSceneTitle}};
  // The mapping is checked without a scene; the run below then shows that the back button follows
  // it.
  for (const Case& c : cases) EXPECT_EQ(GachaScene::backTarget(c.previous), c.target) << c.previous;

  model().setPreviousScene(SceneVane::kSceneGame);
  run<GachaScene>();
  harness.frames(60);
  tap("//button_back");
  waitForSceneClass("StageSelectScene");
  EXPECT_EQ(harness.runningSceneClass(), "StageSelectScene");
}

TEST_F(GachaSceneTest, ClosingTheResultReturnsToAnIdleScreenThatCanDrawAgain) {
  GachaScene* scene = run<GachaScene>();
  drawToPopup(scene);
  harness.frames(90);
  tap("//popupGacha//button_close");
  harness.frames(120);
  EXPECT_EQ(scene->getChildByName("popupGacha"), nullptr);
  EXPECT_TRUE(widget("//button_gacha")->isEnabled());
  EXPECT_EQ(find("//gacha_ui")->getOpacity(), 255);
  tap("//button_gacha");
  // Two draws at 100 each leave 300 of the 500 coins, so closing the popup neither refunds nor
  // charges.
  EXPECT_EQ(model().userStatus.coin, 500 - 2 * kPrice);
}

TEST_F(GachaSceneTest, TheResultsTweetOpensTheShareAlertAndUnlocksAgain) {
  GachaScene* scene = run<GachaScene>();
  drawToPopup(scene);
  harness.frames(90);
  tap("//popupGacha//button_twitter");
  harness.frames(40);
  ASSERT_NE(scene->getChildByName("common_share_alert"), nullptr);
  EXPECT_NE(find("//common_share_alert//alert_button_cancel"), nullptr);
  EXPECT_TRUE(widget("//popupGacha//button_twitter")->isEnabled());
  EXPECT_EQ(harness.runningSceneClass(), "GachaScene");
}

TEST_F(GachaSceneTest, LeavingTheAppDuringTheDrawKeepsThePurchase) {
  GachaScene* scene = run<GachaScene>();
  tap("//button_gacha");
  harness.frames(100);
  backgroundAndForeground();
  EXPECT_TRUE(waitForChild(scene, "popupGacha"));
  // Replaces the model with one read from the database, so the checks below cannot pass on values
  // held only in memory.
  GameManager& loaded = reloadFromDatabase();
  EXPECT_EQ(loaded.userStatus.coin, 500 - kPrice);
  EXPECT_EQ(loaded.userStatus.gachaPlayCount, 1);
  EXPECT_TRUE(loaded.userCharacters[2].hasCharacter);
}

TEST_F(GachaSceneTest, EventHeaderShowsTheRunningEventOnly) {
  // The event's versions equal the app version 1.0.0 set by the fixture, so the header may show.
  model().gachaEvent = GachaEvent{"開催中", "ほしくずフェア", "出やすいよ", 4, "1.0.0", "1.0.0"};
  run<GachaScene>();
  EXPECT_TRUE(shown("//event"));
  EXPECT_EQ(text("//event_name"), "ほしくずフェア");

  model().gachaEvent.androidVersion = "9.0.0";  // for a later app
  useWindow(540, 960);
  run<GachaScene>();
  EXPECT_FALSE(shown("//event"));
}

TEST_F(GachaSceneTest, AnEquippedCharacterTheMasterDataNoLongerHasDoesNotStopTheScreen) {
  model().userStatus.characterId = 99;
  GachaScene* scene = run<GachaScene>();
  drawToPopup(scene);
  // The popup names the drawn character 2, whatever the unknown equipped id 99 is.
  EXPECT_EQ(text("//popupGacha//label_name"), "キャラ2");
}

TEST_F(GachaSceneTest, RewardsFromTheShellArePaidOnceAndShown) {
  GachaScene* scene = run<GachaScene>();
  // Set while the screen is already running, so the scene has to notice it within its next frames.
  model().userReview.canGetReviewIncentive = true;
  harness.frames(2);
  // The fixture's 500 coins plus the review reward of 50.
  EXPECT_EQ(model().userStatus.coin, 550);
  EXPECT_NE(scene->getChildByName("popupReviewIncentive"), nullptr);
  EXPECT_FALSE(shown("//rev"));
  // Clearing the flag is what keeps later frames from paying again.
  EXPECT_FALSE(model().userReview.canGetReviewIncentive);

  model().userStatus.lastWatchVideoAdDate = static_cast<int>(engine::Clock::now());  // the video just ended
  model().setHasCallbackWatchVideoAd(true);
  harness.frames(2);
  EXPECT_FALSE(model().getHasCallbackWatchVideoAd());
  EXPECT_NE(scene->getChildByName("popupVideoAdIncentive"), nullptr);
  // The last video is dated at the current clock, so the waiting time has just begun and the
  // disabled panel replaces the normal one.
  EXPECT_TRUE(find("//movie//panel_disabled")->isVisible());
  EXPECT_FALSE(find("//movie//panel")->isVisible());
}

}  // namespace
