// Taps over every popup of level play, everywhere but on its buttons: nothing beneath answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Game/LineDrawer.h"
#include "Game/Outcome/ResultButtons.h"
#include "Game/Outcome/StageResult.h"
#include "Manager/GameManager.h"
#include "PlayFixture.h"
#include "PopupGrid.h"
#include "input/EventDispatcher.h"
#include "input/TouchInput.h"
#include "scene/Director.h"

namespace {

using engine::Vec2;

// A character and no enemies: the ball can be dropped, but no hit can end the stage, so results
// appear only when a test asks for them.
const std::string kStage =
    stageTmx(objectGroup("systemLayer", {R"(gid="1027" x="496" y="32" width="32" height="32"/>)"}));

// Sends touches through a real TouchInput on the director's dispatcher, so the scene's listeners
// decide who receives them, just as with a finger. Calling the button handlers directly would
// bypass the popup and prove nothing about it. The input must be created after a stage is opened
// and released before the director is reset.
class PopupCoverTest : public PlayTest {
 protected:
  // A fresh model for one case: 18 stages, five clears open the next area.
  void prepareCase() {
    // The input was built on the director's dispatcher, so it has to go before the director is
    // reset.
    input.reset();
    engine::Director::getInstance()->reset();
    prepareModel();
    GameManager* m = GameManager::getInstance();
    m->gameMaster.requiredStageClearCountForNextArea = 5;
    m->gameMaster.videoAdInterval = 30;
    for (int s = 1; s <= 18; ++s) m->stages[s] = Stage{s};
    m->areas[2] = Area{2, 50, 1};
    m->userAreas[1] = UserArea{1, true};
    m->userStatus.coin = 100;
    m->gachaCoin = 300;
  }
  void TearDown() override {
    input.reset();
    PlayTest::TearDown();
  }
  engine::Node* child(const std::string& name) const { return play->getChildByName(name); }
  // Tests the condition before each frame, so one that already holds costs no time. The last check
  // also counts what appeared in the final frame; the default limit is 600 frames, or 10 s.
  bool waitFor(const std::function<bool()>& shown, int limit = 600) {
    for (int n = 0; n < limit && !shown(); ++n) frames(1);
    return shown();
  }
  // A missing node fails the test, but the assertion leaves only this helper, so the caller
  // carries on with its next line.
  void tapNamed(engine::Node* root, const std::string& path) {
    engine::Node* node = root ? root->findNode(path) : nullptr;
    ASSERT_NE(node, nullptr) << path;
    tapAt(node->getWorldCenter());
  }
  void tapAt(const Vec2& p) {
    input->began(1, p);
    input->ended(1, p);
  }
  // A stroke across the field from each point, then a tap: what beneath could have answered.
  void strokeAndTapAt(const Vec2& p) {
    // Uses finger 2, while taps use finger 1, and lifts it before the tap begins, so the two
    // gestures cannot merge.
    input->began(2, p);
    input->moved(2, p + Vec2(40, 10));
    input->moved(2, p + Vec2(80, 20));
    input->ended(2, p + Vec2(80, 20));
    tapAt(p);
  }

  std::unique_ptr<engine::TouchInput> input;
};

TEST_F(PopupCoverTest, TapsAndStrokesAroundEveryPopupReachNothingBeneathIt) {
  struct Case {
    const char* what;
    std::function<void()> prepare;  // the model before the stage opens
    int stage;
    std::function<void()> show;
    const char* popup;
  };
  auto none = [] {};
  // With stage 9 cleared as well this makes three clears, short of the five that open the next
  // area, so pressing next there brings up the warning.
  auto clearedTwo = [] {
    for (int id : {1, 2}) GameManager::getInstance()->userStages[id] = UserStage{id, true, {}};
  };
  // Clearing stage 5 on top of these four makes the fifth clear, which unlocks the next area.
  auto clearedFour = [] {
    for (int id : {1, 2, 3, 4}) GameManager::getInstance()->userStages[id] = UserStage{id, true, {}};
  };
  auto succeed = [this] { play->showSuccessPopup(); };
  auto succeedAndWait = [this] {
    play->showSuccessPopup();
    frames(300);  // the clear sequence: the buttons unlock
  };
  // The steps are stored as functions because play points to a new scene in each case; they read
  // it when they run, not when the table is built.
  const Case cases[] = {
      {"pause", none, 1, [this] { play->showPausePopup(); }, "popupPause"},
      {"success during its entrance", none, 1, succeed, StageResult::kSuccessName},
      {"success", none, 1, succeedAndWait, StageResult::kSuccessName},
      {"success in the gacha lesson", [] { GameManager::getInstance()->userStatus.tutorialStep = 3; }, 1,
       succeedAndWait, StageResult::kSuccessName},
      {"failure", none, 1, [this] { play->showFailedPopup(); }, StageResult::kFailedName},
      {"coins", none, 1,
       [this] {
         // Marks a coin as picked up before the success, which makes the coin popup part of the
         // result.
         play->getCoinStates()[1] = true;
         play->showSuccessPopup();
       },
       "game_popup_coin_get"},
      {"area unlocked", clearedFour, 5, succeed, StageResult::kUnlockName},
      {"warning", clearedTwo, 9,
       [this, succeedAndWait] {
         succeedAndWait();
         tapNamed(child(StageResult::kSuccessName), "//button_next");
       },
       ResultButtons::kWarningName},
      {"share alert", none, 1,
       [this] {
         play->showFailedPopup();
         frames(120);
         tapNamed(child(StageResult::kFailedName), "//button_twitter");
       },
       ResultButtons::kShareAlertName},
      {"video reward", none, 1, [this] { play->showVideoAdIncentivePopup(); }, "popupVideoAdIncentive"},
  };
  // The order matters: prepareCase replaces the model, so the case's own changes come after it,
  // and the stage opens only once both are done.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepareCase();
    c.prepare();
    open(kStage, StageType::kNormal, c.stage);
    input = std::make_unique<engine::TouchInput>(engine::Director::getInstance()->getEventDispatcher());
    c.show();
    // Some popups come only after a sequence, while the success popup is there at once, so that
    // its entrance case is tapped while it is still moving in.
    ASSERT_TRUE(waitFor([&] { return child(c.popup) != nullptr; })) << c.popup;
    frames(2);
    // Read once the popup is up, so that only coins changed by the taps would show.
    const int coins = GameManager::getInstance()->userStatus.coin;
    const std::vector<Vec2> points = testing_support::pointsOutsideButtons(child(c.popup));
    // Guards against a grid with few or no points, with which the loop below would pass without
    // testing anything.
    EXPECT_GT(points.size(), 200u);
    for (const Vec2& p : points) {
      strokeAndTapAt(p);
      // These checks stop at the first point that got through, since one leaked tap changes the
      // scene for all later ones.
      ASSERT_FALSE(play->getIsMovingScene()) << "a tap at " << p.x << "," << p.y << " left the stage";
      ASSERT_EQ(play->getBall(), nullptr) << "a tap at " << p.x << "," << p.y << " dropped the ball";
      ASSERT_EQ(play->getLineDrawer().getSegmentCount(), 0u) << "a stroke from " << p.x << "," << p.y << " drew";
      ASSERT_FALSE(play->getIsWaitingVideoAd()) << "a tap at " << p.x << "," << p.y << " started a video";
    }
    EXPECT_EQ(GameManager::getInstance()->userStatus.coin, coins);
    EXPECT_NE(child(c.popup), nullptr) << "a tap beside a popup does not close it";
  }
}

}  // namespace

namespace {

// Calls the handlers directly, past the popup that would swallow a tap, so the pause itself has to
// refuse them. The state must stay at drawing, and the last press shows that the refused ones used
// nothing up.
TEST_F(PopupCoverTest, DropAndShootPressedWhilePausedDoNothingWhateverThePath) {
  prepareCase();
  open(kStage);
  play->showPausePopup();
  frames(5);
  play->pushDrop(nullptr, engine::Widget::TouchEventType::kEnded);
  play->pushShoot(nullptr, engine::Widget::TouchEventType::kEnded);
  EXPECT_EQ(play->getBall(), nullptr);
  EXPECT_EQ(play->getPlayState(), GameScene::kPlayDrawing);

  play->pushResume(nullptr, engine::Widget::TouchEventType::kEnded);
  frames(5);
  EXPECT_TRUE(play->isScenePaused()) << "the world waits for the popup to hide";
  play->pushDrop(nullptr, engine::Widget::TouchEventType::kEnded);
  EXPECT_EQ(play->getBall(), nullptr);
  frames(120);
  ASSERT_FALSE(play->isScenePaused());
  play->pushDrop(nullptr, engine::Widget::TouchEventType::kEnded);
  EXPECT_NE(play->getBall(), nullptr) << "the drop button was not spent by the presses while paused";
}

}  // namespace

namespace {

// Coins start at 100 and one video pays 100, so the balance must reach 200 and stay there after
// the second attempt.
TEST_F(PopupCoverTest, TheResultVideoPressedAgainWithinTheWaitingTimeStartsNothingAndGrantsNothing) {
  prepareCase();
  open(kStage);
  input = std::make_unique<engine::TouchInput>(engine::Director::getInstance()->getEventDispatcher());
  GameManager* m = GameManager::getInstance();
  m->gameMaster.videoAdIncentiveCoin = 100;
  play->showFailedPopup();
  // Three seconds for the failure popup to finish its entrance and accept taps.
  frames(180);
  engine::Node* failed = child(StageResult::kFailedName);
  ASSERT_NE(failed, nullptr);
  tapNamed(failed, "//button_movie");
  ASSERT_TRUE(play->getIsWaitingVideoAd());
  auto* events = engine::Director::getInstance()->getEventDispatcher();
  // Plays the part of a video that ran to its end: the reward flag is set, then the reward and
  // finish events follow in that order.
  m->hasVideoAdReward = true;
  events->dispatchCustomEvent("adstirVideoOnReward");
  events->dispatchCustomEvent("adstirVideoOnFinished");
  ASSERT_TRUE(waitFor([&] { return child("popupVideoAdIncentive") != nullptr; }));
  EXPECT_EQ(m->userStatus.coin, 200);
  frames(120);
  tapNamed(child("popupVideoAdIncentive"), "//button_close");
  frames(6 * 60);  // the button's own lock is over; the waiting time is not
  // The first reward popup must be gone by now, or the last check could not tell it from a new
  // one.
  ASSERT_EQ(child("popupVideoAdIncentive"), nullptr);

  tapNamed(failed, "//button_movie");
  EXPECT_FALSE(play->getIsWaitingVideoAd()) << "a second video within the waiting time";
  // Sends the same reward again although no video is awaited; without that check in the scene the
  // balance would become 300.
  m->hasVideoAdReward = true;
  events->dispatchCustomEvent("adstirVideoOnReward");
  events->dispatchCustomEvent("adstirVideoOnFinished");
  frames(5);
  EXPECT_EQ(m->userStatus.coin, 200);
  EXPECT_EQ(child("popupVideoAdIncentive"), nullptr);
}

}  // namespace
