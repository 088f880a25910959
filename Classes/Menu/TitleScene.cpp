/*
 * Runs the title screen: init() loads the layout, binds the menu, decides which optional blocks
 * are visible, then starts the show animation, music and ads. After that update() polls a flag on
 * the shared model for a finished video ad and reacts with the reward popup. The four menu buttons
 * that lead to another screen go through leaveBy(), which plays the hide animation before
 * moveScene(); onMoveScene() then saves and replaces the scene. Most methods find their nodes
 * through background(), so the root must be attached first.
 */
#include "Menu/TitleScene.h"

#include "BuildSettings.h"
#include "Manager/GameManager.h"
#include "Native/AMoAdModule.h"
#include "Native/CommonNativeBridge.h"
#include "Native/IMobileModule.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/ScreenShape.h"
#include "SceneBase/SoundManager.h"
#include "Manager/GameRules.h"
#include "actions/CompositeActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "base/Log.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "ui/Button.h"

namespace {
const char* const kBackground = "background";
const char* const kGachaBlockLayout = "game_popup_button_gacha.csb";
const char* const kMovieBlockLayout = "game_popup_button_movie.csb";
const char* const kUnlockLayout = "game_popup_unlock.csb";
const char* const kVideoPopupName = "popupVideoAdIncentive";
// How long the movie button stays locked after a tap, in seconds.
constexpr float kMovieRelockSeconds = 5.f;

GameManager* model() { return GameManager::getInstance(); }

// An empty text when the master data has no banner link: the banner is then hidden.
std::string bannerUrl() {
  const auto& words = model()->words;
  auto found = words.find("banner_url");
  // An entry that is present but empty hides the banner too, only without the log line.
  if (found != words.end()) return found->second;
  engine::log("TitleScene: the master data has no banner_url; the banner stays hidden");
  return "";
}
}  // namespace

const char* const TitleScene::kLayoutFile = "title_scene.csb";
const char* const TitleScene::kBannerFrameName = "titleBanner";

// Set in the constructor because init() reports this name through sendScreen().
TitleScene::TitleScene() { sceneName = "title"; }

engine::Node* TitleScene::background() const { return getChildByName(kBackground); }

bool TitleScene::init() {
  if (!SceneVane::init()) return false;
  engine::Node* root = model()->getNodeFromCachedCsbData(kLayoutFile);
  root->setPosition(0, 0);
  // The name given here is what background() searches for, so this has to come before the set-up
  // methods below, which start from that node.
  addChild(root, 0, kBackground);
  addBannerBackground();

  initBtn();
  bindButton(kButtonSerial, root, "//button_serial", &TitleScene::pushSerial);
  bindButton(kButtonSetting, root, "//button_setting", &TitleScene::pushSetting);
  bindButton(kButtonStart, root, "//button_start", &TitleScene::pushStart);
  setGachaButton();
  setUpBanner();
  setUpMovieButton();
  fitShortWindow();
  playShow();
  scheduleUpdate();
  startMusic();
  showAds();
  NativeExt::CommonNativeBridge::sendScreen(sceneName);
  return true;
}

// Handler is a pointer to a member function, so one helper can serve every button; the lambda
// keeps it by value and calls it on this scene when the tap ends.
void TitleScene::bindButton(int id, engine::Node* root, const std::string& path, Handler handler) {
  addBtnDefaultInfo(id, root, path);
  registerBtnFuncEnded(
      id, whileAlive<engine::Ref*, ButtonVane::TouchType>(
              [this, handler](engine::Ref* sender, ButtonVane::TouchType type) { (this->*handler)(sender, type); }));
}

// Runs from init() and again after a video reward, so it sets the block visible as well as hidden:
// the second run may have to show what the first one hid.
void TitleScene::setGachaButton() {
  engine::Node* root = background();
  if (isTutorialStage() || !GameRules::hasEnoughGachaCoin()) {
    CsbUtil::setTargetVisible(root, "//gacha", false);
    return;
  }
  CsbUtil::setTargetVisible(root, "//gacha", true);
  bindButton(kButtonGacha, root, "//button_gacha", &TitleScene::pushGacha);
  // The badge is the layout's to show; without a running event it goes.
  if (!GameRules::hasInSessionGachaEvent()) CsbUtil::setTargetVisible(root, "//event_badge", false);
}

void TitleScene::setUpBanner() {
  // Checked before binding, so pushBanner() is reachable only when there was an address to open.
  if (bannerUrl().empty()) {
    CsbUtil::setTargetVisible(background(), "//banner_panel", false);
    return;
  }
  bindButton(kButtonBanner, background(), "//banner", &TitleScene::pushBanner);
  updateBanner();
}

void TitleScene::prepareBanner() { Base64Picture::decodeAhead(model()->bannerImage, "the title banner"); }

void TitleScene::updateBanner() {
  // On failure the button keeps the picture it has from the layout and still reacts to taps.
  if (!banner.load(model()->bannerImage, "the title banner")) return;
  auto* button = dynamic_cast<engine::Button*>(CsbUtil::findTarget(background(), "//banner"));
  if (!button) return;
  const engine::Size size = banner.getPictureSize();
  // The frame covers the whole picture: for one of 600 by 200 pixels the rectangle is (0, 0, 600,
  // 200).
  engine::SpriteFrame* frame =
      engine::SpriteFrame::create(banner.getTexture(), engine::Rect(0, 0, size.width, size.height));
  if (!frame) return;
  // The button is given only a name, so the frame must be in the cache under that name before
  // loadTextures() runs. The same frame serves all three button states.
  engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, kBannerFrameName);
  button->loadTextures(kBannerFrameName, kBannerFrameName, kBannerFrameName);
}

void TitleScene::setUpMovieButton() {
  engine::Node* root = background();
  // Two stages of refusal: before the tutorial draw is done, or with no ad loaded, the whole block
  // is hidden here. If only the watch condition fails, hideMovieButton() deals with the block
  // instead and no handler is bound.
  if (!isTutorialGachaDone() || !model()->isVideoAdLoaded) {
    CsbUtil::setTargetVisible(root, "//movie", false);
    return;
  }
  if (GameRules::canSatisfyWatchVideoAdCondition()) {
    bindButton(kButtonMovie, root, "//button_movie", &TitleScene::pushMovie);
  } else {
    hideMovieButton(CsbUtil::findTarget(root, "//movie"));
  }
}

// Below the design height the top of the layout is cut: the banner comes down by the missing
// part and the logo and the menu are spread over the visible height.
void TitleScene::fitShortWindow() {
  if (!ScreenShape::isShort()) return;
  // With a visible height of 1000 the logo goes to 650 and the menu to 350.
  const float height = ScreenShape::visibleHeight();
  engine::Node* root = background();
  // This shift is relative, unlike the two positions below, so running the method twice would
  // lower the banner twice.
  CsbUtil::updateTargetPositionYBy(root, "//banner_panel", -ScreenShape::shortfall());
  CsbUtil::updateTargetPositionY(root, "//node_logo", height * 0.65f);
  CsbUtil::updateTargetPositionY(root, "//contents", height * 0.35f);
}

void TitleScene::playShow() {
  // Also used to bring the menu back when a scene change fails. The loops start from a separate
  // action 0.01 seconds after "show" ends, not inside the animation's own callback.
  CsbUtil::playCsbAnimation(
      kLayoutFile, background(), "show", false, whileAlive([this] {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.01f), engine::CallFunc::create([this] { startButtonLoops(); })}));
      }));
}

// The blocks loop whether or not they are shown, so that they are in step when they appear.
void TitleScene::startButtonLoops() {
  CsbUtil::playTargetCsbAnimation(kGachaBlockLayout, background(), "//gacha", "loop", true, nullptr);
  CsbUtil::playTargetCsbAnimation(kMovieBlockLayout, background(), "//movie", "loop", true, nullptr);
}

// Music already playing (a character's, after a stage) carries on.
void TitleScene::startMusic() {
  if (!soundManager->isBackgroundMusic()) SoundManager::playBGM("bgm_main");
}

void TitleScene::showAds() {
  UserStatus& status = model()->userStatus;
  if (status.canShowInterstitialAd) {
    // Cleared before the ad is requested, so one grant leads to one request; the status is marked
    // dirty because the flag is part of the user data. The ad further down has its own condition,
    // so a single visit can ask for both.
    status.canShowInterstitialAd = false;
    model()->setDirty(UserDataType::kUserStatus);
    NativeExt::AMoAdModule::showInterstitialAd(build_settings::kAmoadTitleSlot);
  }
  // Not on the very first run of an installation, then on every visit.
  if (status.foxInitialization) NativeExt::IMobileModule::show(build_settings::kImobileFullscreenSpotId);
}

void TitleScene::update(float dt) {
  // Nearly every frame ends here. The flag is reset before the reward is handled, so one finished
  // video gives one popup.
  if (!model()->getHasCallbackWatchVideoAd()) return;
  model()->setHasCallbackWatchVideoAd(false);
  showVideoAdIncentivePopup();
  hideMovieButton(CsbUtil::findTarget(background(), "//movie"));
  SoundManager::playSE("se_coin_get");
  // Looked up only after showVideoAdIncentivePopup() has run; if there is no child of that name,
  // no close button is bound.
  if (engine::Node* popup = getChildByName(kVideoPopupName)) {
    bindButton(kButtonCloseVideoAdIncentive, popup, "//button_close", &TitleScene::pushCloseVideoAdIncentive);
  }
  setGachaButton();  // the reward may have made a draw affordable
}

// The first way out wins: a second menu tap while "hide" runs would restart it and leave the
// first button locked for good.
void TitleScene::leaveBy(int buttonId, kSceneType target) {
  // Any value from 0 up means a button is already leading away and -1 means none is, so button ids
  // must not be negative.
  if (leavingButton >= 0) return;
  leavingButton = buttonId;
  lockButton(buttonId, true, false);
  CsbUtil::playCsbAnimation(kLayoutFile, background(), "hide", false, whileAlive([this, buttonId, target] {
                              // Reset and unlocked before the move, so the menu can be used again
                              // if the title stays in place.
                              leavingButton = -1;
                              unlockButton(buttonId);
                              moveScene(target);
                            }));
}

void TitleScene::pushStart(engine::Ref*, ButtonVane::TouchType) { leaveBy(kButtonStart, kSceneStageSelect); }
void TitleScene::pushGacha(engine::Ref*, ButtonVane::TouchType) { leaveBy(kButtonGacha, kSceneGacha); }
void TitleScene::pushSerial(engine::Ref*, ButtonVane::TouchType) { leaveBy(kButtonSerial, kSceneSCode); }
void TitleScene::pushSetting(engine::Ref*, ButtonVane::TouchType) { leaveBy(kButtonSetting, kSceneSetting); }

void TitleScene::pushBanner(engine::Ref*, ButtonVane::TouchType) {
  // Doesn't go through leaveBy(): the title stays on screen and the button isn't locked.
  NativeExt::CommonNativeBridge::launchBrowser(bannerUrl());
}

void TitleScene::pushMovie(engine::Ref*, ButtonVane::TouchType) {
  lockButton(kButtonMovie, true, false);
  // The unlock depends on time alone, not on how the video went. If a reward arrives, update()
  // hides the button whatever the lock says.
  runAction(engine::Sequence::create({engine::DelayTime::create(kMovieRelockSeconds),
                                      engine::CallFunc::create([this] { unlockButton(kButtonMovie); })}));
  playVideoAd();
}

void TitleScene::pushCloseVideoAdIncentive(engine::Ref*, ButtonVane::TouchType) {
  lockButton(kButtonCloseVideoAdIncentive, true, false);
  engine::Node* popup = getChildByName(kVideoPopupName);
  if (!popup) {
    // Without a popup no animation will run to release the lock, so it is undone here.
    unlockButton(kButtonCloseVideoAdIncentive);
    return;
  }
  // The popup may be gone before "hide" ends; the weak reference then yields null and the removal
  // is skipped, while the button is unlocked either way.
  engine::WeakRef<engine::Node> weakPopup(popup);
  CsbUtil::playCsbAnimation(kUnlockLayout, popup, "hide", false, whileAlive([this, weakPopup] {
                              unlockButton(kButtonCloseVideoAdIncentive);
                              if (engine::Node* closing = weakPopup.get()) closing->removeFromParent();
                            }));
}

void TitleScene::onMoveScene(kSceneType type) {
  // Only the four targets of the menu pass; for any other type nothing is saved or replaced.
  switch (type) {
    case kSceneGacha:
    case kSceneSCode:
    case kSceneSetting:
    case kSceneStageSelect:
      break;
    default:
      return;
  }
  // Recorded before saveData() and before the new scene is made, so both can already see the title
  // as the previous scene.
  model()->setPreviousScene(kSceneTitle);
  model()->saveData();
  // A screen that is not there yet leaves the title in place; bring its menu back.
  if (!replaceSceneWith(type, false)) playShow();
}
