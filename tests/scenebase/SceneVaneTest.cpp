/*
 * Checks the base class of the game's screens and the adapter that locks their buttons, mostly
 * through a small subclass placed in the test scene. Tests call the screen directly or dispatch
 * video events by name, then look at its state, the GameManager and the calls recorded by a fake
 * host. Ownership matters throughout: the scene tree alone keeps a shown screen alive, and the
 * last tests check that callbacks and button locks outliving their node do nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FakeHost.h"
#include "Manager/GameManager.h"
#include "Native/HostMethods.h"
#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"
#include "SceneTest.h"
#include "TestSupport.h"
#include "input/EventDispatcher.h"
#include "ui/Button.h"

using NativeExt::HostMethods;

namespace {

// A screen that records the moves asked of it.
class RecordingScene : public SceneVane {
 public:
  // The name also serves as the key under which the icon ad's handle is stored, so tests choose it
  // to make screens count as the same or different.
  explicit RecordingScene(const std::string& name = "recording") { sceneName = name; }
  // Records the move instead of changing the scene, so the vector shows exactly which requests
  // moveScene() let through.
  void onMoveScene(kSceneType type) override { moves.push_back(type); }
  std::vector<kSceneType> moves;
};

// Compares names only, so calls with different arguments count together.
int countCalls(const native_test::FakeHost& host, const NativeExt::HostMethodKey& key) {
  return static_cast<int>(std::count_if(host.calls().begin(), host.calls().end(),
                                        [&](const native_test::HostCall& c) { return c.name == key.name; }));
}

class SceneVaneTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    GameManager::resetInstance();
  }
  void TearDown() override {
    SceneTest::TearDown();
    GameManager::resetInstance();
  }
  // A scene shown on screen, as the director shows a new scene.
  RecordingScene* show(const std::string& name = "recording") {
    auto* vane = new RecordingScene(name);
    vane->init();
    scene->addChild(vane);
    // Gives up the reference from `new` once the scene holds its own; released any earlier, the
    // screen would be destroyed before it was shown. The returned pointer is therefore borrowed
    // and good only while the screen stays in the tree.
    vane->release();
    return vane;
  }
  native_test::FakeHost host;
  testing_support::TempWritableDir dir;
};

// The title request is dropped while the gacha move stands, leaving one entry. After
// cancelMoveScene() the same request goes through and makes two.
TEST_F(SceneVaneTest, OnlyTheFirstMoveOfAVisitHappens) {
  RecordingScene* vane = show();
  vane->moveScene(SceneVane::kSceneGacha);
  vane->moveScene(SceneVane::kSceneTitle);
  ASSERT_EQ(vane->moves.size(), 1u);
  EXPECT_EQ(vane->moves[0], SceneVane::kSceneGacha);
  vane->cancelMoveScene();
  vane->moveScene(SceneVane::kSceneTitle);
  EXPECT_EQ(vane->moves.size(), 2u);
}

TEST_F(SceneVaneTest, TheLastSceneShownReceivesTheVideoEvents) {
  RecordingScene* first = show("first");
  RecordingScene* second = show("second");
  // Two screens have been shown, so a count of 1 per name means the second took over the listeners
  // and did not add to them.
  for (const std::string& name : SceneVane::videoEventNames()) {
    EXPECT_EQ(director->getEventDispatcher()->countCustomEventListeners(name), 1u) << name;
  }
  second->playVideoAd();
  // Both screens now wait, so the event that follows tells them apart: only the one holding the
  // listeners stops waiting.
  first->playVideoAd();
  EXPECT_TRUE(first->getIsWaitingVideoAd());
  director->getEventDispatcher()->dispatchCustomEvent("adstirVideoOnRewardCanceled");
  EXPECT_FALSE(second->getIsWaitingVideoAd());
  EXPECT_TRUE(first->getIsWaitingVideoAd()) << "the earlier scene's listeners were replaced";
}

TEST_F(SceneVaneTest, AVideoFailureReachesOnlyASceneThatAskedForAVideo) {
  show();
  // Drops whatever showing the screen recorded, so the zero below is about the event alone.
  host.clearCalls();
  director->getEventDispatcher()->dispatchCustomEvent("adstirVideoOnFailed");
  EXPECT_EQ(countCalls(host, HostMethods::kShowMsg), 0);

  // This screen replaces the first one's listeners, and the count still stands at 0, so the single
  // message must come from the request made here.
  RecordingScene* asking = show();
  asking->playVideoAd();
  director->getEventDispatcher()->dispatchCustomEvent("adstirVideoOnStartFailed");
  EXPECT_EQ(countCalls(host, HostMethods::kShowMsg), 1);
  EXPECT_FALSE(asking->getIsWaitingVideoAd());
}

TEST_F(SceneVaneTest, TheRewardEventGrantsTheCoinsAndTheFinishRaisesTheRewardPopupFlag) {
  RecordingScene* vane = show();
  GameManager* model = GameManager::getInstance();
  model->gameMaster.videoAdIncentiveCoin = 30;
  // Read before the events so that the check is on the gain of 30, whatever the starting balance.
  const int coins = model->userStatus.coin;
  vane->playVideoAd();
  // Set by hand because the events go straight to the dispatcher and not through the ad bridge,
  // which is what sets this flag for a real reward. It must be down again after both events.
  model->hasVideoAdReward = true;
  director->getEventDispatcher()->dispatchCustomEvent("adstirVideoOnReward");
  director->getEventDispatcher()->dispatchCustomEvent("adstirVideoOnFinished");
  EXPECT_EQ(model->userStatus.coin, coins + 30);
  EXPECT_TRUE(model->getHasCallbackWatchVideoAd());
  EXPECT_FALSE(model->hasVideoAdReward);
}

// Three screens share two names, which gives two registrations, while the start call is made once
// for all of them.
TEST_F(SceneVaneTest, TheIconAdIsRegisteredOncePerSceneName) {
  host.setResult(HostMethods::kCanSatisfyIconAdOSVersion, NativeExt::HostValue(true));
  host.setResult(HostMethods::kImobileShowIcon, NativeExt::HostValue(7));
  show("stageSelect")->showIconAd();
  show("stageSelect")->showIconAd();
  show("gacha")->showIconAd();
  EXPECT_EQ(countCalls(host, HostMethods::kImobileRegisterSpotInline), 2);
  EXPECT_EQ(countCalls(host, HostMethods::kImobileStartAll), 1);
  // at() throws for a missing name, where operator[] would quietly add a zero handle.
  EXPECT_EQ(GameManager::getInstance()->iconAdHandles.at("stageSelect"), 7);
}

TEST_F(SceneVaneTest, TutorialPredicatesFollowTheStep) {
  struct Case {
    int step;
    bool stage, gacha, cannon, done, gachaDone;
  };
  // In each row exactly one of the first four predicates holds. The last one overlaps them: it is
  // true from step 4 on, so at step 4 it holds together with the cannon predicate.
  const Case cases[] = {{0, true, false, false, false, false},
                        {2, true, false, false, false, false},
                        {3, false, true, false, false, false},
                        {4, false, false, true, false, true},
                        {5, false, false, false, true, true}};
  for (const Case& c : cases) {
    // The predicates are static and read the step from the GameManager, so no screen has to be
    // shown.
    GameManager::getInstance()->userStatus.tutorialStep = c.step;
    EXPECT_EQ(SceneVane::isTutorialStage(), c.stage) << c.step;
    EXPECT_EQ(SceneVane::isTutorialGacha(), c.gacha) << c.step;
    EXPECT_EQ(SceneVane::isTutorialCannon(), c.cannon) << c.step;
    EXPECT_EQ(SceneVane::isTutorialDone(), c.done) << c.step;
    EXPECT_EQ(SceneVane::isTutorialGachaDone(), c.gachaDone) << c.step;
  }
}

TEST_F(SceneVaneTest, ACallbackForAReplacedSceneIsDropped) {
  int calls = 0;
  // Declared outside the block so that the wrapped callback outlives the screen it was made for.
  std::function<void(int)> answer;
  {
    RecordingScene* vane = show();
    answer = vane->whileAlive<int>([&calls](int) { ++calls; });
    answer(1);
    // The tree held the last reference, so removal destroys the screen. The second answer must
    // then skip the handler, which keeps the count at 1.
    scene->removeChild(vane);
  }
  answer(2);  // under ASan a use of the dead scene would stop here
  EXPECT_EQ(calls, 1);
}

// A handler that removes its popup and then unlocks its own button finds nothing to unlock.
TEST_F(SceneVaneTest, UnlockingAButtonOfARemovedPopupDoesNothing) {
  ButtonVaneAdapter<int> buttons;
  engine::Node* popup = engine::Node::create();
  engine::Button* close = engine::Button::create();
  popup->addChild(close, 0, "button_close");
  scene->addChild(popup);
  // The adapter finds the button by the name given in addChild(), starting from this popup.
  buttons.addBtnDefaultInfo(1, popup, "//button_close");
  buttons.lockButton(1, true, false);
  EXPECT_FALSE(close->isEnabled());
  popup->removeFromParent();
  director->mainLoop(1.f / 60);  // the autorelease pool lets the popup go
  // The vane no longer reaches its root, so the calls below touch nothing (under ASan a use of the
  // freed button would stop here too).
  ASSERT_NE(buttons.getButton(1), nullptr);
  // The entry for id 1 survives, but its root has turned null by itself, so the adapter does not
  // keep the popup alive. From here on `popup` and `close` must not be used.
  EXPECT_EQ(buttons.getButton(1)->rootNode.get(), nullptr);
  buttons.unlockButton(1);
  buttons.lockButton(1, false, true);
  // A new popup with a button of the same name is not the removed one: it stays as it was made.
  engine::Node* second = engine::Node::create();
  engine::Button* other = engine::Button::create();
  second->addChild(other, 0, "button_close");
  scene->addChild(second);
  // Id 1 was never registered with this popup, so a change to its button would mean the adapter
  // had searched beyond its own root.
  buttons.unlockButton(1);
  buttons.lockButton(1, false, true);
  EXPECT_TRUE(other->isEnabled());
}

}  // namespace
