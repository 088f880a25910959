/*
 * Runs the character select screen. init() loads the layout and binds the fixed buttons, while
 * showLayout() fills the list and starts the opening animation from a timer. A tap on an owned
 * cell opens the description popup and stores its id in descriptionCharacterId, which the select
 * button reads later. Handlers lock their button first, and popups give it back when their hide
 * animation ends. The result of a video ad arrives as a flag in GameManager that update() polls,
 * and onMoveScene() saves the data before the scene is replaced.
 */
#include "Menu/CharacterSelectScene.h"

#include <cmath>

#include "Manager/GameManager.h"
#include "Menu/CharacterSelectGrid.h"
#include "Menu/CharacterSelectRoster.h"
#include "Native/CommonNativeBridge.h"
#include "Native/IMobileModule.h"
#include "SceneBase/CsbUtil.h"
#include "Manager/GameRules.h"
#include "SceneBase/SoundManager.h"
#include "SceneBase/ScreenShape.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "ui/ListView.h"
#include "ui/Widget.h"

namespace {

// Visible heights up to and including this one get no icon ad.
constexpr float kIconAdScreen = 1440;
// Seconds the movie button stays locked after a press.
constexpr float kVideoButtonPause = 5.0f;
constexpr const char* kShareAlert = "common_share_alert";
constexpr const char* kShareAlertFile = "common_share_alert.csb";
constexpr const char* kVideoIncentivePopup = "popupVideoAdIncentive";
constexpr const char* kUnlockPopupFile = "game_popup_unlock.csb";

GameManager& model() { return *GameManager::getInstance(); }
engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// Dims the button and also stops its touches, since the look alone would leave it reacting. A path
// that leads to no widget is passed over.
void dimButton(engine::Node* root, const char* path) {
  if (auto* button = dynamic_cast<engine::Widget*>(CsbUtil::findTarget(root, path))) {
    button->setBright(false);
    button->setTouchEnabled(false);
  }
}

}  // namespace

CharacterSelectScene::CharacterSelectScene() {
  sceneName = "characterSelect";
  initializeSceneVaneVar(100);
}

bool CharacterSelectScene::init() {
  if (!SceneVane::init()) return false;
  layout = model().getNodeFromCachedCsbData(kLayoutFile);
  layout->setPosition(0, 0);
  addChild(layout, 0, "background");
  addBannerBackground();
  // The list is filled from this timer and not within init() itself.
  scheduleOnce([this](float) { showLayout(); }, 0.01f, "show");

  initBtn();
  bind(kButtonBack, layout, "//button_back", &CharacterSelectScene::pushBack);
  bind(kButtonMovie, layout, "//button_movie", &CharacterSelectScene::pushMovie);
  setGachaButton();
  if (!isTutorialGachaDone()) CsbUtil::setTargetVisible(layout, "//movie", false);
  if (!GameRules::canSatisfyWatchVideoAdCondition()) hideMovieButton(CsbUtil::findTarget(layout, "//movie"));
  showIconAdForScreen();
  NativeExt::CommonNativeBridge::sendScreen(sceneName);
  // Without this update() would not run and a finished video ad would go unnoticed.
  scheduleUpdate();
  return true;
}

void CharacterSelectScene::showLayout() {
  initializeListView();
  if (ScreenShape::isShort())
    CsbUtil::updateTargetPositionYBy(layout, "//chara_select_header", -ScreenShape::shortfall());
  engine::Node* gacha = CsbUtil::findTarget(layout, "//gacha");
  // The gacha button's loop starts from the callback, once the "show" animation has ended.
  CsbUtil::playCsbAnimation(kLayoutFile, layout, "show", false,
                            [gacha] { CsbUtil::playCsbAnimation(kGachaButtonFile, gacha, "loop", true, nullptr); });
}

// Ties a button to a member function. The id joins the two registrations and is also what
// lockButton() and unlockButton() take, so a handler has to lock the id it was bound under.
void CharacterSelectScene::bind(int id, engine::Node* root, const char* path, Handler handler, int tag) {
  addBtnDefaultInfo(id, root, path, tag);
  registerBtnFuncEnded(
      id, [this, handler](engine::Ref* sender, ButtonVane::TouchType type) { (this->*handler)(sender, type); });
}

void CharacterSelectScene::showIconAdForScreen() {
  if (visibleSize().height <= kIconAdScreen) return;
  const auto& numbers = model().parameterNumbers;
  auto x = numbers.find("icon_ad_x_character_select");
  auto y = numbers.find("icon_ad_y_character_select");
  // Both coordinates are required; with only one of them the ad would have no defined place.
  if (x == numbers.end() || y == numbers.end()) {
    engine::log("CharacterSelectScene: no icon ad position in the parameters; no icon ad");
    return;
  }
  const engine::Size display = NativeExt::IMobileModule::getDisplaySize();
  // The parameters count from the right and bottom edges in units of 1/960 of the display width,
  // on both axes. On a 1080 by 1920 display, 96 and 96 give 108 pixels each, so the position is
  // 972, 1812.
  iconAdX = display.width - (x->second / 960.f) * display.width;
  iconAdY = display.height - (y->second / 960.f) * display.width;
  showIconAd();
}

engine::ListView* CharacterSelectScene::getListView() const {
  return dynamic_cast<engine::ListView*>(CsbUtil::findTarget(layout, "//chara_select_list"));
}

void CharacterSelectScene::initializeListView() {
  displayOrderToId = CharacterSelectRoster::displayOrderToId();
  // Kept as a member because updateEquipVisible() later finds cells by their position in this
  // list.
  listedCharacterIds = CharacterSelectRoster::listedIds(displayOrderToId);
  const int equipped = model().userStatus.characterId;
  if (model().characters.count(equipped) == 0) {
    engine::log("CharacterSelectScene: the equipped character %d is not in the master data", equipped);
  }
  for (const CharacterSelectGrid::OwnedCell& cell :
       CharacterSelectGrid::fill(getListView(), listedCharacterIds, equipped)) {
    // The tag serves as button id and as the tag of the frame, from which pushCharacter() recovers
    // the character id.
    bind(cell.tag, cell.cell, "//button_frame", &CharacterSelectScene::pushCharacter, cell.tag);
  }
}

// Runs in init() and again after a video ad, so it has to show the button as well as hide it: the
// coins may suffice the second time.
void CharacterSelectScene::setGachaButton() {
  if (isTutorialStage() || !GameRules::hasEnoughGachaCoin()) {
    CsbUtil::setTargetVisible(layout, "//gacha", false);
    return;
  }
  CsbUtil::setTargetVisible(layout, "//gacha", true);
  bind(kButtonGacha, layout, "//button_gacha", &CharacterSelectScene::pushGacha);
  if (!GameRules::hasInSessionGachaEvent()) CsbUtil::setTargetVisible(layout, "//event_badge", false);
}

void CharacterSelectScene::pushCharacter(engine::Ref* sender, ButtonVane::TouchType) {
  auto* frame = dynamic_cast<engine::Widget*>(sender);
  if (!frame) return;
  // A finger that travelled was scrolling the list.
  const float moved = frame->getTouchEndPosition().y - frame->getTouchBeganPosition().y;
  // Only vertical travel counts, and the limit is a twentieth of the width: at a width of 1080, a
  // movement of 54 or more is a scroll and anything less a tap.
  if (std::fabs(moved) >= visibleSize().width / 20) return;
  // Tag 14 opens character 4.
  showCharacterDescriptionPopup(frame->getTag() - CharacterSelectGrid::kTagOffset);
}

void CharacterSelectScene::showCharacterDescriptionPopup(int id) {
  // One description at a time; a tap on another cell while the popup is still there does nothing.
  if (getChildByName(kPopupName)) return;
  hideIconAd();
  // The handlers receive no character id, so pushSelect() takes it from here.
  descriptionCharacterId = id;
  engine::Node* popup = model().getNodeFromCachedCsbData(kPopupFile);
  const engine::Size size = visibleSize();
  popup->setPosition(size.width / 2, size.height / 2);
  // The name given here is how pushClose() and pushSelect() find the popup again.
  if (!addPopup(popup, getPopupZOrder(), kPopupName)) return;
  ScreenShape::fitPopup(popup);
  CsbUtil::playCsbAnimation(kPopupFile, popup, "show", false, nullptr);
  fillDescriptionPopup(popup, id);
  bind(kButtonClose, popup, "//button_close", &CharacterSelectScene::pushClose);
  bind(kButtonTwitter, popup, "//button_twitter", &CharacterSelectScene::pushTweet);
  bind(kButtonShare, popup, "//button_share", &CharacterSelectScene::pushShare);
  // The equipped character cannot be chosen again, so its select button is dimmed and gets no
  // handler from this popup.
  if (id == model().userStatus.characterId) {
    dimButton(popup, "//button_select");
  } else {
    bind(kButtonSelect, popup, "//button_select", &CharacterSelectScene::pushSelect);
  }
}

void CharacterSelectScene::fillDescriptionPopup(engine::Node* popup, int id) {
  auto character = model().characters.find(id);
  if (character == model().characters.end()) {
    engine::log("CharacterSelectScene: character %d is not in the master data", id);
    // Only the filling ends here; the caller still binds the buttons, so the popup can be closed.
    return;
  }
  CharacterSelectGrid::showPicture(popup, "//chara_illust", CharacterSelectRoster::illustrationPath(id));
  CsbUtil::attachText(popup, "//label_name", character->second.name);
  CsbUtil::attachText(popup, "//label_description", character->second.description);
  auto owned = model().userCharacters.find(id);
  // A character without a user record is shown with a count of 0.
  const int count = owned == model().userCharacters.end() ? 0 : owned->second.count;
  CsbUtil::attachText(popup, "//label_count", engine::formatString("%d回ＧＥＴ!", count));
  CsbUtil::attachText(popup, "//label_count_title", GameRules::getCharacterTitle(id));
}

void CharacterSelectScene::updateEquipVisible(int id, bool visible) {
  CharacterSelectGrid::setEquipVisible(getListView(), listedCharacterIds, id, visible);
}

void CharacterSelectScene::updateUserCharacter() {
  GameManager& m = model();
  // The old mark has to go while userStatus still holds the old id. Changing from 2 to 5 clears
  // the cell of 2, marks that of 5 and then stores 5; storing first would leave 2 marked.
  updateEquipVisible(m.userStatus.characterId, false);
  updateEquipVisible(descriptionCharacterId, true);
  m.userStatus.characterId = descriptionCharacterId;
  // Only marks the status as changed; the screen calls saveData() when it is left, in
  // onMoveScene().
  m.setDirty(UserDataType::kUserStatus);
}

void CharacterSelectScene::closePopup(int button, engine::Node* popup, const char* file,
                                      std::function<void()> afterClose) {
  // With no popup there is no animation whose end could unlock the button, so it is unlocked here.
  if (!popup) {
    unlockButton(button);
    return;
  }
  // The popup is removed last, after the follow-up and the unlocking, because removal may destroy
  // it. Until then it has to remain in the scene, as the callback holds a plain pointer.
  CsbUtil::playCsbAnimation(file, popup, "hide", false, [this, button, popup, afterClose] {
    if (afterClose) afterClose();
    unlockButton(button);
    popup->removeFromParent();
  });
}

void CharacterSelectScene::pushBack(engine::Ref*, ButtonVane::TouchType) {
  lockButton(kButtonBack, true, false);
  UserStatus& status = model().userStatus;
  // This departure is counted before the condition for an interstitial ad is asked.
  ++status.interstitialAdCountCharacterSelectToStageSelect;
  if (GameRules::canSatisfyInterstitialAdCondition(InterStitialAdType::kCharacterSelectToStageSelect)) {
    status.canShowInterstitialAd = true;
  }
  model().setDirty(UserDataType::kUserStatus);
  // The move waits for the end of the hide animation, and the button is not unlocked here because
  // the screen is being left.
  CsbUtil::playCsbAnimation(kLayoutFile, layout, "hide", false, [this] { moveScene(kSceneStageSelect); });
}

void CharacterSelectScene::pushGacha(engine::Ref*, ButtonVane::TouchType) {
  lockButton(kButtonGacha, true, false);
  moveScene(kSceneGacha);
}

void CharacterSelectScene::pushMovie(engine::Ref*, ButtonVane::TouchType) {
  lockButton(kButtonMovie, true, false);
  // The unlocking hangs on time and not on the ad's outcome, so an ad that reports nothing does
  // not leave the button locked.
  scheduleOnce([this](float) { unlockButton(kButtonMovie); }, kVideoButtonPause, "unlockMovie");
  playVideoAd();
}

void CharacterSelectScene::pushClose(engine::Ref*, ButtonVane::TouchType) {
  lockButton(kButtonClose, true, false);
  // The icon ad was hidden when the popup opened and comes back only after the popup has played
  // its hide animation.
  closePopup(kButtonClose, getChildByName(kPopupName), kPopupFile, [this] { showIconAd(); });
}

void CharacterSelectScene::pushSelect(engine::Ref*, ButtonVane::TouchType) {
  lockButton(kButtonSelect, true, false);
  closePopup(kButtonSelect, getChildByName(kPopupName), kPopupFile, nullptr);
  // The choice is stored directly and not from the animation's callback, and only for a character
  // the player owns.
  if (GameRules::hasCharacter(descriptionCharacterId)) updateUserCharacter();
}

// Shared by both networks, which use the same alert and the same two button ids; `send` is what
// differs, so it is bound anew each time.
void CharacterSelectScene::share(ShareType type, int button, Handler send) {
  lockButton(button, true, false);
  commonShare(type, whileAlive([this, button, send] {
                unlockButton(button);
                engine::Node* alert = getChildByName(kShareAlert);
                // No alert by that name means there are no buttons to bind.
                if (!alert) return;
                bind(kButtonSend, alert, "//alert_button_send", send);
                bind(kButtonCancel, alert, "//alert_button_cancel", &CharacterSelectScene::pushCancel);
              }));
}

void CharacterSelectScene::pushTweet(engine::Ref*, ButtonVane::TouchType) {
  share(kShareTwitter, kButtonTwitter, &CharacterSelectScene::pushSendTwitter);
}

void CharacterSelectScene::pushShare(engine::Ref*, ButtonVane::TouchType) {
  share(kShareFacebook, kButtonShare, &CharacterSelectScene::pushSendFacebook);
}

void CharacterSelectScene::pushSendTwitter(engine::Ref*, ButtonVane::TouchType) { commonShareAndroid(kShareTwitter); }
void CharacterSelectScene::pushSendFacebook(engine::Ref*, ButtonVane::TouchType) { commonShareAndroid(kShareFacebook); }

void CharacterSelectScene::pushCancel(engine::Ref*, ButtonVane::TouchType) {
  lockButton(kButtonCancel, true, false);
  engine::Node* alert = getChildByName(kShareAlert);
  if (!alert) {
    unlockButton(kButtonCancel);
    return;
  }
  // The text field belongs to the native side, so removing the alert node would not take it away.
  NativeExt::CommonNativeBridge::setTextFieldVisible(false);
  CsbUtil::playCsbAnimation(kShareAlertFile, alert, "alert_hide", false, [this, alert] {
    unlockButton(kButtonCancel);
    alert->removeFromParent();
  });
}

void CharacterSelectScene::pushCloseVideoAdIncentive(engine::Ref*, ButtonVane::TouchType) {
  lockButton(kButtonCloseVideoAdIncentive, true, false);
  closePopup(kButtonCloseVideoAdIncentive, getChildByName(kVideoIncentivePopup), kUnlockPopupFile, nullptr);
}

void CharacterSelectScene::update(float dt) {
  GameManager& m = model();
  if (!m.getHasCallbackWatchVideoAd()) return;
  // Cleared before the reward steps so that one callback is handled once; left set, it would open
  // the popup again on the next frame.
  m.setHasCallbackWatchVideoAd(false);
  setGachaButton();
  showVideoAdIncentivePopup();
  hideMovieButton(CsbUtil::findTarget(layout, "//movie"));
  SoundManager::playSE("se_coin_get");
  // The popup is looked up by name because showVideoAdIncentivePopup() hands nothing back here,
  // and its close button is bound only if it is there.
  if (engine::Node* popup = getChildByName(kVideoIncentivePopup)) {
    bind(kButtonCloseVideoAdIncentive, popup, "//button_close", &CharacterSelectScene::pushCloseVideoAdIncentive);
  }
}

void CharacterSelectScene::onMoveScene(kSceneType type) {
  // A target refused before anything is saved or hidden; the screen stays as it was.
  if (type != kSceneGacha && type != kSceneStageSelect) {
    engine::log("CharacterSelectScene: no move to scene %d", static_cast<int>(type));
    cancelMoveScene();
    return;
  }
  GameManager& m = model();
  m.setPreviousScene(kSceneCharacterSelect);
  // Saved while this screen is still in place; replacing the scene comes last.
  m.saveData();
  hideIconAd();
  replaceSceneWith(type, false);
}
