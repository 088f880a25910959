/*
 * Carries the behaviour that screens share: entering and leaving, popups, tutorial checks, volume,
 * the icon ad and rewarded videos. A move goes from moveScene to the subclass's onMoveScene, and
 * replaceSceneWith builds the next screen and hands it to the director; isMovingScene blocks
 * further requests until onEnter or cancelMoveScene clears it. A video goes from playVideoAd
 * through showAdstirVideo to the native bridge, and its outcome comes back as custom events to
 * customEventHandler. isWaitingVideoAd ties the two halves together, while settings, rewards and
 * ad handles live in the GameManager singleton and outlast the screen.
 */
#include "SceneBase/Base64Picture.h"
#include "SceneBase/SceneVane.h"

#include <limits>
#include <memory>

#include "BuildSettings.h"
#include "Database/GameData.h"
#include "Manager/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/IMobileModule.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/ReviewPicture/ReviewPicture.h"
#include "SceneBase/ScreenShape.h"
#include "SceneBase/SoundManager.h"
#include "Manager/GameRules.h"
#include "base/Log.h"
#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "ui/PopupShade.h"

namespace {
const char* const kPrepareAdFailed = "prepare_ad_failed";

// Read afresh on each call, so the predicates below follow the tutorial as it advances.
int tutorialStep() { return GameManager::getInstance()->userStatus.tutorialStep; }

// The bars beside a screen take the mean colour of its background picture.
engine::Color4B barColorOf(const std::string& sceneName) {
  // A screen that sets no sceneName gets the dark colour of the game screen; a name not listed
  // here counts as a menu.
  if (sceneName == "title") return {206, 238, 247, 255};
  if (sceneName == "stageSelect") return {246, 218, 178, 255};
  if (sceneName == "game" || sceneName.empty()) return {34, 34, 46, 255};
  return {226, 211, 246, 255};  // the menus' purple-to-white background
}

// An unknown name gives an empty string, so a missing entry shows as blank text.
std::string wordOf(const std::string& name) {
  const auto& words = GameManager::getInstance()->words;
  auto it = words.find(name);
  return it == words.end() ? std::string() : it->second;
}
}  // namespace

// The order is part of the contract: customEventHandler tells the events apart by their index in
// this list, so reordering it would change what each event does.
const std::vector<std::string>& SceneVane::videoEventNames() {
  static const std::vector<std::string> names = {
      "adstirVideoOnLoad",     "adstirVideoOnFailed", "adstirVideoOnStart",         "adstirVideoOnStartFailed",
      "adstirVideoOnFinished", "adstirVideoOnReward", "adstirVideoOnRewardCanceled"};
  return names;
}

SceneVane::SceneVane()
    : soundManager(SoundManager::getInstance()),
      gameData(GameData::getInstance()),
      reviewPicture(std::make_unique<Base64Picture>()) {}

// Defined here because the header only declares Base64Picture, and the unique_ptr needs the
// complete type to delete it.
SceneVane::~SceneVane() = default;

bool SceneVane::init() { return engine::Scene::init(); }

// onEnter can run more than once for the same scene, and the flag keeps the layout from being
// fitted again. sceneName has to be set before the first onEnter, because the bar colour is chosen
// from it.
void SceneVane::fitToScreenShape() {
  if (fittedToScreenShape_) return;
  fittedToScreenShape_ = true;
  ScreenShape::fillExtraHeight(this);
  setBackgroundColor(barColorOf(sceneName));
}

void SceneVane::onEnter() {
  engine::Scene::onEnter();
  fitToScreenShape();
  isMovingScene = false;
  // The dispatcher is shared between screens. Removing by name first drops the previous screen's
  // listeners, and this screen's own if it is entered again, so one event is not handled twice.
  removeCustomEventListner();
  addCustomEventListener();
}

void SceneVane::moveScene(kSceneType type) {
  if (isMovingScene) return;
  // Set before onMoveScene so that a request made from inside it is dropped, and so that a
  // cancelMoveScene called there still has the last word.
  isMovingScene = true;
  onMoveScene(type);
}

bool SceneVane::replaceSceneWith(kSceneType target, bool fade) {
  engine::Director* director = engine::Director::getInstance();
  // Another screen is already on its way in (a script's open, the shell): this one is leaving and
  // must not take the player elsewhere in the same frame.
  if (engine::Scene* pending = director->getNextScene(); pending && pending != getParent()) {
    engine::log("SceneVane::replaceSceneWith: another screen replaces this one first; no move to %d",
                static_cast<int>(target));
    // isMovingScene is left as it is, unlike in the branch below: this screen is on its way out,
    // so a pending move need not be reopened.
    return false;
  }
  engine::Scene* next = createSceneOfType(target);
  if (!next) {
    engine::log("SceneVane::replaceSceneWith: no scene of type %d yet; staying", static_cast<int>(target));
    // Clears the flag that moveScene set; without this the screen would stay but ignore later move
    // requests.
    cancelMoveScene();
    return false;
  }
  if (fade) {
    director->replaceSceneWithFade(next, 1.0f);
  } else {
    director->replaceScene(next);
  }
  // Until the next screen runs, nothing of this one (popups included) takes a touch.
  addChild(engine::PopupShade::create(), std::numeric_limits<int>::max());
  return true;
}

void SceneVane::prepareAheadOf(kSceneType target) {
  // From the frame after the first: the first frame of this screen is heavy enough. Once the
  // parts are done, the pictures decoded meanwhile go to the renderer a little a frame.
  constexpr size_t kAdoptedBytesPerFrame = 2u << 20;
  // The counter is shared so that it keeps its value between frames however the scheduled function
  // is copied. If parts 0 and 1 exist, two frames prepare them, the third gets false for part 2,
  // sets -1 and goes straight on to handing over pictures; later frames skip the preparation.
  auto part = std::make_shared<int>(0);
  schedule(
      [this, target, part](float) {
        if (*part >= 0 && prepareSceneOfType(target, (*part)++)) return;
        *part = -1;
        // A false result means there is nothing more to hand over, and the job removes itself.
        if (!engine::Director::getInstance()->getTextureCache()->adoptDecodedAhead(kAdoptedBytesPerFrame)) {
          unschedule("prepare_ahead");
        }
      },
      0, "prepare_ahead");
}

bool SceneVane::addPopup(engine::Node* popup, int zOrder, const std::string& name) {
  if (!popup) return false;
  // Checked before the shade is added, so a refused popup is returned to the caller unchanged. A
  // popup without a name skips this check and can be shown more than once.
  if (!name.empty() && getChildByName(name)) {
    engine::log("SceneVane::addPopup: %s is already shown; not shown twice", name.c_str());
    return false;
  }
  // Drawn first inside the popup: beneath its own widgets, above everything else of the screen.
  popup->addChild(engine::PopupShade::create(), std::numeric_limits<int>::min());
  if (name.empty()) {
    addChild(popup, zOrder);  // keeps its layout's name
  } else {
    addChild(popup, zOrder, name);
  }
  return true;
}

// The tutorial steps run 0 to 2 for the stages, 3 for the gacha, 4 for the cannon and 5 for done.
// A value outside 0..5 makes all of these predicates false.
bool SceneVane::isTutorialStage1() { return tutorialStep() == 0; }
bool SceneVane::isTutorialStage2() { return tutorialStep() == 1; }
bool SceneVane::isTutorialStage3() { return tutorialStep() == 2; }
bool SceneVane::isTutorialStage() { return tutorialStep() >= 0 && tutorialStep() <= 2; }
bool SceneVane::isTutorialGacha() { return tutorialStep() == 3; }
bool SceneVane::isTutorialCannon() { return tutorialStep() == 4; }
bool SceneVane::isTutorialDone() { return tutorialStep() == 5; }
// The gacha counts as done from the cannon step on, so step 4 satisfies both this and
// isTutorialCannon.
bool SceneVane::isTutorialGachaDone() { return tutorialStep() == 4 || tutorialStep() == 5; }

void SceneVane::updateBGMVolume() {
  soundManager->setBackgroundMusicVolume(GameManager::getInstance()->userStatus.settingBgm ? 1.0f : 0.0f);
}

void SceneVane::updateSEVolume() {
  soundManager->setEffectVolume(GameManager::getInstance()->userStatus.settingSe ? 1.0f : 0.0f);
}

void SceneVane::addBannerBackground() {
  engine::Node* banner = GameManager::getInstance()->getNodeFromCachedCsbData("banner_bg.csb");
  banner->setPosition(0, 0);
  addChild(banner, 100, "bannerBackground");
}

void SceneVane::showIconAd() {
  if (!NativeExt::CommonNativeBridge::canSatisfyIconAdOSVersion()) return;
  auto& handles = GameManager::getInstance()->iconAdHandles;
  auto it = handles.find(sceneName);
  // The handle is kept per sceneName in GameManager, so a screen that is opened again shows its
  // existing ad instead of registering a second one.
  if (it != handles.end()) {
    NativeExt::IMobileModule::startAll();
    NativeExt::IMobileModule::setVisibility(it->second, true);
    return;
  }
  NativeExt::IMobileModule::registerSpotInline(build_settings::kImobilePublisherId, build_settings::kImobileMediaId,
                                               build_settings::kImobileIconSpotId);
  NativeExt::IMobileIconParams params;  // the defaults are the values every screen uses
  handles[sceneName] = NativeExt::IMobileModule::show(build_settings::kImobileIconSpotId, 0, iconAdX, iconAdY, params);
}

void SceneVane::hideIconAd() {
  if (!NativeExt::CommonNativeBridge::canSatisfyIconAdOSVersion()) return;
  auto& handles = GameManager::getInstance()->iconAdHandles;
  auto it = handles.find(sceneName);
  // No handle means showIconAd has not created an ad for this screen name, so there is nothing to
  // stop.
  if (it == handles.end()) return;
  NativeExt::IMobileModule::stopAll();
  NativeExt::IMobileModule::setVisibility(it->second, false);
}

// Swaps the button's normal panel for the disabled one. The remaining time is written once; a
// caller that wants it to count down has to call again.
void SceneVane::hideMovieButton(engine::Node* node) {
  if (!node) return;
  CsbUtil::setTargetVisible(node, "//panel", false);
  CsbUtil::setTargetVisible(node, "//panel_disabled", true);
  CsbUtil::attachText(node, "//label_time", GameRules::getVideoAdLeftTime());
}

void SceneVane::playVideoAd() {
  // Muted before the checks in showAdstirVideo, so each path there that starts no video has to
  // bring the volume back.
  soundManager->setBackgroundMusicVolume(0.0f);
  showAdstirVideo();
}

void SceneVane::showVideoFailedMessage() {
  NativeExt::CommonNativeBridge::showMsgBox([](int) {}, wordOf(kPrepareAdFailed));
  // Restores the volume from the player's setting, so music that was switched off stays silent.
  updateBGMVolume();
}

void SceneVane::showAdstirVideo() {
  // Every video of every screen starts here, so the waiting time after a reward holds whatever
  // a button looks like or how long its own lock lasts.
  if (!GameRules::canSatisfyWatchVideoAdCondition()) {
    engine::log("SceneVane::showAdstirVideo: the next video is due in %s; none started",
                GameRules::getVideoAdLeftTime().c_str());
    updateBGMVolume();  // playVideoAd muted the music for it
    return;
  }
  if (GameManager::getInstance()->isVideoAdUnavailable) {
    showVideoFailedMessage();
    return;
  }
  // Set before the native call, so that an event arriving during that call is already taken as
  // belonging to this screen.
  isWaitingVideoAd = true;
  NativeExt::AdNativeBridge::showAdstirVideo();
}

void SceneVane::removeCustomEventListner() {
  engine::log("SceneVane::removeCustomEventListner");
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const std::string& name : videoEventNames()) dispatcher->removeCustomEventListeners(name);
}

void SceneVane::addCustomEventListener() {
  engine::log("SceneVane::addCustomEventListener");
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // The listeners outlive this scene until the next scene replaces them; they hold it weakly.
  auto handler = whileAlive<engine::EventCustom*>([this](engine::EventCustom* event) { customEventHandler(event); });
  for (const std::string& name : videoEventNames()) dispatcher->addCustomEventListener(name, handler);
}

void SceneVane::customEventHandler(engine::EventCustom* event) {
  // A null event gives an empty name, which matches none of the entries and is only logged.
  const std::string name = event ? event->getEventName() : std::string();
  engine::log("SceneVane::eventHandler > %s", name.c_str());
  GameManager* manager = GameManager::getInstance();
  const auto& names = videoEventNames();
  if (name == names[0]) {
    engine::log("tavisuLog: customEventHandler AD_CUSTOM_EVENT_ADSTIR_VIDEO_ON_LOAD");
  } else if (name == names[1] || name == names[3]) {
    // A load failure can arrive when this screen has not asked for a video; the player is then
    // shown no message.
    if (!isWaitingVideoAd) return;
    engine::log(name == names[1] ? "tavisuLog: customEventHandler AD_CUSTOM_EVENT_ADSTIR_VIDEO_ON_FAILED"
                                 : "tavisuLog: customEventHandler AD_CUSTOM_EVENT_ADSTIR_VIDEO_ON_START_FAILED");
    isWaitingVideoAd = false;
    showVideoFailedMessage();
  } else if (name == names[2]) {
    engine::log("tavisuLog: customEventHandler AD_CUSTOM_EVENT_ADSTIR_VIDEO_ON_START");
  } else if (name == names[4]) {
    engine::log("tavisuLog: customEventHandler AD_CUSTOM_EVENT_ADSTIR_VIDEO_ON_FINISHED");
    if (manager->hasVideoAdReward) {
      // Lowered before closeVideoLP so that the reward is not closed a second time by a later
      // finish event.
      manager->hasVideoAdReward = false;
      manager->closeVideoLP();
    }
    // Requests the next video as soon as this one has finished, whether or not a reward was given.
    NativeExt::AdNativeBridge::loadAdstirVideo();
  } else if (name == names[5]) {
    engine::log("tavisuLog: customEventHandler AD_CUSTOM_EVENT_ADSTIR_VIDEO_ON_REWARD");
    if (!isWaitingVideoAd) {
      // No video of this screen is out: nothing was watched, nothing is owed, no popup follows.
      engine::log("SceneVane: a video reward while no video was started; ignored");
      manager->hasVideoAdReward = false;
      return;
    }
    manager->addVideoAdIncentive();
    // Ends the wait after the grant, so a repeated reward event for the same video falls into the
    // ignored case above.
    isWaitingVideoAd = false;
  } else if (name == names[6]) {
    engine::log("tavisuLog: customEventHandler AD_CUSTOM_EVENT_ADSTIR_VIDEO_ON_REWARD_CANCELED");
    // Nothing is granted, and a failure event that comes later no longer brings up the message.
    isWaitingVideoAd = false;
  }
}

const char* SceneVane::reviewPictureBase64() { return reviewPictureBase64Text(); }
