#include "App/GameApp.h"

#include "BuildSettings.h"
#include "Database/DatabaseSession.h"
#include "Database/DatabaseSetup.h"
#include "Database/sqliteDAO.h"
#include "Manager/GameManager.h"
#include "MasterData/FileHost.h"
#include "Native/AMoAdModule.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/FoxPlugin.h"
#include "Native/IMobileModule.h"
#include "Native/NotificationNativeBridge.h"
#include "SceneBase/SceneVane.h"
#include "Manager/GameRules.h"
#include "SceneBase/ScreenShape.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "layout/LayoutReader.h"
#include "network/HttpClient.h"
#include "scene/Scene.h"

namespace {

GameManager* model() { return GameManager::getInstance(); }

// Sets the model's video flags for one code; false for a code the shell should never send.
bool applyVideoFlags(int code) {
  using NativeExt::AdNativeBridge;
  GameManager* m = model();
  switch (code) {
    case AdNativeBridge::kVideoOnLoad:
      m->isVideoAdUnavailable = false;
      m->isVideoAdLoaded = true;
      return true;
    // Neither failure touches isVideoAdLoaded, so a load followed by a failed start leaves both
    // flags true.
    case AdNativeBridge::kVideoOnFailed:
    case AdNativeBridge::kVideoOnStartFailed:
      m->isVideoAdUnavailable = true;
      return true;
    // The reward flag is cleared as a video starts, so a reward left over from an earlier video
    // cannot count for this one; kVideoOnReward sets it again.
    case AdNativeBridge::kVideoOnStart:
      m->isVideoAdUnavailable = false;
      m->hasVideoAdReward = false;
      return true;
    case AdNativeBridge::kVideoOnReward:
      m->hasVideoAdReward = true;
      return true;
    // No flag changes here, but true still lets setAdCB() go on to dispatch the event.
    case AdNativeBridge::kVideoOnFinished:
    case AdNativeBridge::kVideoOnRewardCanceled:
      return true;
    default:
      return false;
  }
}
}  // namespace

GameApp& GameApp::getInstance() {
  static GameApp* app = new GameApp();  // lives for the whole process
  return *app;
}

GameApp::GameApp() { engine::log("main: GameApp created"); }

bool GameApp::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  // The host shell has made the view before launch.
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0f / 60);
  ScreenShape::applyTo(director);
  // A web file host's network library loads on the network thread while the database is read.
  FileHost::setBaseUrl(fileHostUrl_);
  engine::HttpClient::getInstance()->prepareFor(FileHost::getBaseUrl());
  {
    // Two dozen tables are created or checked, then read: on one connection.
    DatabaseSession session(sqliteDAO::defaultDBPath());
    initSqlite();
    setAdCB();
    model()->initialize();
  }
  NativeExt::NotificationNativeBridge::initNotification();
  registerAdKits();
  NativeExt::AdNativeBridge::initAdstirVideo();
  runFirstScene();
  return true;
}

void GameApp::prepareFirstScreens() {
  // Both screens' pictures (and the banner strip's, under every menu screen) decode side by side
  // on worker threads, the loading screen's first, while the launch reads the database; each
  // screen takes its pictures when it is built.
  engine::LayoutReader& layouts = engine::LayoutReader::getInstance();
  for (const char* file : {"loading.csb", "title_scene.csb", "banner_bg.csb"}) layouts.decodePicturesAhead(file);
}

void GameApp::registerAdKits() {
  NativeExt::AMoAdModule::registerInlineAd(build_settings::kAmoadBannerSlot, 0, 2, 3, 0, 0, 0);
  NativeExt::AMoAdModule::show(build_settings::kAmoadBannerSlot);
  NativeExt::AMoAdModule::registerInterstitialAd(build_settings::kAmoadInterstitialSlot);
  NativeExt::IMobileModule::registerSpotFullScreen(build_settings::kImobilePublisherId, build_settings::kImobileMediaId,
                                                   build_settings::kImobileFullscreenSpotId);
}

void GameApp::runFirstScene() {
  // The loading scene inside a plain scene; one that fails to initialise is not added.
  engine::Scene* scene = SceneVane::createSceneOfType(SceneVane::kSceneLogo);
  // The scene table answers null for a type it does not know; the empty scene then gives the
  // director something to run.
  engine::Director::getInstance()->runWithScene(scene ? scene : engine::Scene::create());
}

void GameApp::initSqlite() { DatabaseSetup::initSqlite(); }

void GameApp::setAdCB() {
  NativeExt::AdNativeBridge::setAdCallBack([](int code) {
    // The flags are set before the event goes out, so a listener already reads the new state: on
    // kVideoOnReward, hasVideoAdReward is true by the time the event arrives.
    if (!applyVideoFlags(code)) {
      engine::log("ASSERT %s:%d: unknown rewarded-video code %d", __FILE__, __LINE__, code);
      return;
    }
    const char* name = NativeExt::AdNativeBridge::videoEventName(code);
    if (name) engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
  });
}

void GameApp::setLocalPush() {
  NativeExt::NotificationNativeBridge::cancelAll();
  GameManager* m = model();
  if (!m->getHasFinishedInitialization() || m->localPushes.empty() || !m->userStatus.settingNotification) return;
  for (const auto& entry : m->localPushes) {  // the map keeps ascending ids
    NativeExt::NotificationNativeBridge::registerNotificationOnce(static_cast<float>(entry.second.seconds),
                                                                  entry.second.text, entry.first);
  }
  if (!GameRules::canSatisfyWatchVideoAdCondition()) {
    auto word = m->words.find("local_notification");
    NativeExt::NotificationNativeBridge::registerNotificationOnce(
        static_cast<float>(m->gameMaster.videoAdInterval) * 60.0f, word == m->words.end() ? "" : word->second,
        static_cast<int>(m->localPushes.size()) + 1);
  }
}

void GameApp::applicationDidEnterBackground() {
  engine::Director* director = engine::Director::getInstance();
  director->stopAnimation();
  GameManager* m = model();
  m->saveData();
  setLocalPush();
  if (m->getHasFinishedInitialization() && !m->userStatus.foxInitialization) {
    // Once in the life of an installation: the first time the app leaves after its first start.
    m->userStatus.foxInitialization = true;
    // The save above ran before the flag was set, so a second one is needed before the director
    // ends.
    m->setDirty(UserDataType::kUserStatus);
    m->saveData();
    director->end();
    NativeExt::CommonNativeBridge::reloadIntent();
  }
}

void GameApp::applicationWillEnterForeground() {
  NativeExt::FoxPlugin::sendStartSession();
  engine::Director::getInstance()->startAnimation();
  NativeExt::NotificationNativeBridge::cancelAll();
  GameManager* m = model();
  if (m->getHasFinishedInitialization() && m->userReview.moveToReviewUrl) {
    // Reset at once so that a single visit to the review page grants the incentive a single time.
    // The dirty mark leaves the writing to a later saveData(), such as the one on entering the
    // background.
    m->userReview.moveToReviewUrl = false;
    m->userReview.canGetReviewIncentive = true;
    m->setDirty(UserDataType::kUserReview);
  }
}
