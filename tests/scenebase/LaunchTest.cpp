/*
 * Drives the app's entry points (the rewarded-video callback, notification scheduling, going to
 * background and coming back) and checks what each leaves behind. Results are read in three
 * places: the flags on the shared GameManager, the events that reach the director's dispatcher,
 * and the calls a fake host has recorded. Each test starts from a GameManager initialized after
 * the database is set up. Tests with several cases restore the flags or clear the recorded calls
 * for every row, so one row cannot answer for another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "App/GameApp.h"
#include "Database/DatabaseSetup.h"
#include "FakeHost.h"
#include "Manager/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Native/HostMethods.h"
#include "SceneTest.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"

using NativeExt::HostMethods;

namespace {

// Matches by name alone and keeps the recorded order, so arguments are for the caller to check.
// The calls are copied, and a host never called that way gives an empty vector.
std::vector<native_test::HostCall> callsOf(const native_test::FakeHost& host, const NativeExt::HostMethodKey& key) {
  std::vector<native_test::HostCall> found;
  for (const auto& call : host.calls()) {
    if (call.name == key.name) found.push_back(call);
  }
  return found;
}

class LaunchTest : public testing_support::SceneTest {
 protected:
  // The reset must come before the pointer is taken, since `model` would otherwise point at the
  // instance of an earlier test. The database is set up before initialize().
  void SetUp() override {
    SceneTest::SetUp();
    GameManager::resetInstance();
    DatabaseSetup::initSqlite();
    GameManager::getInstance()->initialize();
    model = GameManager::getInstance();
  }
  void TearDown() override {
    SceneTest::TearDown();
    GameManager::resetInstance();
  }
  // As fixture members, the folder and the host exist before SetUp and outlast TearDown, so both
  // are there during every reset of the GameManager.
  testing_support::TempWritableDir dir;
  native_test::FakeHost host;
  // Borrowed, and stale after resetInstance(): a test that resets midway must call getInstance()
  // again.
  GameManager* model = nullptr;
};

TEST_F(LaunchTest, EachVideoCodeSetsItsFlagsAndDispatchesItsEvent) {
  GameApp::setAdCB();
  struct Case {
    int code;
    const char* event;
    bool unavailable, loaded, reward;
  };
  // Flags start as unavailable=true, loaded=false, reward=true so that each change shows.
  const Case cases[] = {
      {100, "adstirVideoOnLoad", false, true, true},          {101, "adstirVideoOnFailed", true, false, true},
      {102, "adstirVideoOnStart", false, false, false},       {103, "adstirVideoOnStartFailed", true, false, true},
      {104, "adstirVideoOnFinished", true, false, true},      {105, "adstirVideoOnReward", true, false, true},
      {106, "adstirVideoOnRewardCanceled", true, false, true}};
  for (const Case& c : cases) {
    model->isVideoAdUnavailable = true;
    model->isVideoAdLoaded = false;
    // Code 105 is expected to end with the reward flag true, so it starts from false; starting
    // from true would pass even if nothing set it.
    model->hasVideoAdReward = c.code == 105 ? false : true;
    std::string received;
    auto* listener = director->getEventDispatcher()->addCustomEventListener(
        c.event, [&received](engine::EventCustom* e) { received = e->getEventName(); });
    NativeExt::AdNativeBridge::cbAd(c.code);
    // The lambda writes to a string local to this pass, so the listener has to go before the pass
    // ends.
    director->getEventDispatcher()->removeEventListener(listener);
    EXPECT_EQ(received, c.event) << c.code;
    EXPECT_EQ(model->isVideoAdUnavailable, c.unavailable) << c.code;
    EXPECT_EQ(model->isVideoAdLoaded, c.loaded) << c.code;
    EXPECT_EQ(model->hasVideoAdReward, c.reward) << c.code;
  }
}

TEST_F(LaunchTest, AnUnknownVideoCodeChangesNothingAndIsLoggedAsAnAssertion) {
  GameApp::setAdCB();
  testing_support::LogCapture log;
  int events = 0;
  for (const char* name : {"adstirVideoOnLoad", "adstirVideoOnFailed"}) {
    director->getEventDispatcher()->addCustomEventListener(name, [&events](engine::EventCustom*) { ++events; });
  }
  model->isVideoAdLoaded = false;
  NativeExt::AdNativeBridge::cbAd(99);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(model->isVideoAdLoaded);
  EXPECT_TRUE(log.contains("unknown rewarded-video code 99"));
}

TEST_F(LaunchTest, NotificationsAtBackground) {
  struct Case {
    const char* what;
    bool switchedOn;
    int pushes;
    bool videoWaiting;
    std::vector<int> ids;
  };
  // With two rows and a video watched just now, ids 1 and 2 come from the table and 3 is added for
  // the video. An empty table gives no id even while the video is waiting.
  const Case cases[] = {{"switched off", false, 2, true, {}},
                        {"empty table", true, 0, true, {}},
                        {"two rows, video ready", true, 2, false, {1, 2}},
                        {"two rows, video waiting", true, 2, true, {1, 2, 3}}};
  for (const Case& c : cases) {
    // Without this the second row would count two cancel-all calls instead of one.
    host.clearCalls();
    model->userStatus.settingNotification = c.switchedOn;
    model->localPushes.clear();
    for (int id = 1; id <= c.pushes; ++id)
      model->localPushes[id] = LocalPush{id, 60 * id, "push " + std::to_string(id)};
    model->gameMaster.videoAdInterval = 30;
    // Now falls within the 30 of the interval, so the video is still waiting; 0 lies far in the
    // past, so it is ready.
    model->userStatus.lastWatchVideoAdDate = c.videoWaiting ? static_cast<int>(engine::Clock::now()) : 0;
    GameApp::setLocalPush();
    // Expected in every row, also when notifications are switched off.
    EXPECT_EQ(callsOf(host, HostMethods::kOnCancelAll).size(), 1u) << c.what;
    std::vector<int> ids;
    for (const auto& call : callsOf(host, HostMethods::kOnRegisterNotificationOnce))
      ids.push_back(call.args[2].asInt());
    EXPECT_EQ(ids, c.ids) << c.what;
  }
}

TEST_F(LaunchTest, TheFirstBackgroundAfterTheFirstStartRestartsOnceAndIsRemembered) {
  GameApp& app = GameApp::getInstance();
  EXPECT_FALSE(model->userStatus.foxInitialization);
  app.applicationDidEnterBackground();
  EXPECT_EQ(callsOf(host, HostMethods::kReloadIntent).size(), 1u);
  EXPECT_TRUE(model->userStatus.foxInitialization);

  // A new process reads the flag back and never restarts again.
  GameManager::resetInstance();
  GameManager::getInstance()->initialize();
  EXPECT_TRUE(GameManager::getInstance()->userStatus.foxInitialization);
  host.clearCalls();
  // Animation is started first so that the last check shows the background call stopped it.
  director->startAnimation();
  app.applicationDidEnterBackground();
  EXPECT_TRUE(callsOf(host, HostMethods::kReloadIntent).empty());
  EXPECT_FALSE(director->isAnimating());
}

// The first return uses up moveToReviewUrl and marks the review data dirty; the second finds the
// flag down and must leave the incentive alone.
TEST_F(LaunchTest, ReturningFromTheStorePageMakesTheReviewRewardClaimableOnce) {
  GameApp& app = GameApp::getInstance();
  model->userReview.moveToReviewUrl = true;
  app.applicationWillEnterForeground();
  EXPECT_TRUE(model->userReview.canGetReviewIncentive);
  EXPECT_FALSE(model->userReview.moveToReviewUrl);
  EXPECT_TRUE(model->isDirty(UserDataType::kUserReview));
  model->userReview.canGetReviewIncentive = false;  // a scene granted it
  app.applicationWillEnterForeground();
  EXPECT_FALSE(model->userReview.canGetReviewIncentive);
}

}  // namespace
