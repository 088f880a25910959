/*
 * Runs the gacha screen: a tap on the draw button buys a character, plays the long timeline and
 * opens the result popup, from which the player equips the character, goes to the character list
 * or closes. The purchase is made in the model before the animation, and drawnCharacterId carries
 * its result to the later callbacks. Video and review rewards arrive as flags in the model that
 * update polls. The ways out play "hide" first and end in onMoveScene, which saves and replaces
 * the scene.
 */
#include "Menu/GachaScene.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Manager/CoinLedger.h"
#include "Manager/GameManager.h"
#include "Menu/GachaDraw.h"
#include "Menu/GachaResultPopup.h"
#include "Menu/GachaReviewPicture/GachaReviewPicture.h"
#include "Menu/GachaTimeline.h"
#include "Native/CommonNativeBridge.h"
#include "Native/IMobileModule.h"
#include "SceneBase/Base64Picture.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/ScreenShape.h"
#include "SceneBase/SoundManager.h"
#include "Manager/GameRules.h"
#include "actions/CompositeActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "base/Log.h"
#include "layout/LayoutReader.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

// Keys under which this scene binds, locks and unlocks its buttons. Seven of them are also handed
// to the result popup, so no two may share a value.
enum Button {
  kBack = 0,
  kCharacterSelect = 1,
  kCancel = 2,
  kClose = 3,
  kCloseReview = 4,
  kCloseVideo = 6,
  kMovie = 7,
  kPlay = 8,
  kReview = 9,
  kSelect = 10,
  kSend = 11,
  kShare = 12,
  kTweet = 13,
};

const char* const kRevLayout = "game_popup_button_rev.csb";
const char* const kMovieLayout = "game_popup_button_movie.csb";
const char* const kPopupLayout = "gacha_popup.csb";
const char* const kCommonPopupLayout = "common_popup.csb";
// How far below the top edge the header's event card ends (its middle 330 down, 125 half high, a gap).
constexpr float kEventCardBottom = 465;
const char* const kUnlockLayout = "game_popup_unlock.csb";
// Seconds until the movie button can be tapped again, counted from the tap and not from the end of
// a video.
constexpr float kMovieRelock = 5.f;
constexpr int kTutorialHandZOrder = 50;

// The order must follow the fields of Ids: character select, select, close, tweet, share, send,
// cancel. All are plain ints, so a swapped pair would still compile and bind the wrong buttons.
const GachaResultPopup::Ids kPopupIds{kCharacterSelect, kSelect, kClose, kTweet, kShare, kSend, kCancel};

GameManager* model() { return GameManager::getInstance(); }

}  // namespace

GachaScene::GachaScene()
    : reviewPicture(std::make_unique<Base64Picture>()),
      resultPopup(GachaResultPopup::of(this, static_cast<ButtonVaneAdapter<int>*>(this), kPopupIds)) {
  sceneName = "gacha";
  initializeSceneVaneVar(100);
}

// Defined here because the header only forward-declares the two classes held by unique_ptr, and
// deleting them needs their full definitions.
GachaScene::~GachaScene() = default;

bool GachaScene::init() {
  SceneVane::init();
  engine::Node* background = model()->getNodeFromCachedCsbData(kLayout);
  background->setPosition(0, 0);
  addChild(background, 0, "background");
  addBannerBackground();
  // The header comes down by the height the screen lacks.
  if (ScreenShape::isShort()) CsbUtil::updateTargetPositionYBy(background, "//gacha_header", -ScreenShape::shortfall());
  // The machine between the draw button's row and the event card under the header.
  if (ScreenShape::isShort()) {
    // With a visible height of 1200, for example, the machine has to fit between 560 and 1200 -
    // 465 = 735.
    ScreenShape::fitBetween(background, {"light_rare", "gacha_rays", "machine", "capsule", "gacha_flash"}, 560,
                            ScreenShape::visibleHeight() - kEventCardBottom);
  }
  CsbUtil::playCsbAnimation(kLayout, background, "show", false, whileAlive([this] { onShowEnded(); }));

  // The buttons have to be registered before updateGachaButton below, which locks or unlocks
  // kPlay.
  registerSceneButtons();
  // During the tutorial's gacha step the back button is taken away, and until that step is done
  // the movie and review blocks stay hidden as well.
  if (isTutorialGacha()) CsbUtil::setTargetVisible(background, "//button_back", false);
  if (!isTutorialGachaDone()) {
    CsbUtil::setTargetVisible(background, "//movie", false);
    CsbUtil::setTargetVisible(background, "//rev", false);
  }
  if (!GameRules::canSatisfyWatchVideoAdCondition()) hideMovieButton(CsbUtil::findTarget(background, "//movie"));
  if (model()->getAppVersion() == model()->userReview.lastReviewVersion) {
    CsbUtil::setTargetVisible(background, "//rev", false);  // one review bonus per app version
  }
  applyReviewPicture();
  updateGachaButton();
  initializeHeader();
  updateCoinLabel();

  // The result popup and the jingle are ready before the first draw ends.
  model()->getCachedCsbBytes(kPopupLayout);
  engine::LayoutReader::getInstance().createTimeline(kPopupLayout);
  soundManager->preloadEffect(std::string("game_res/sound/se/") + GachaTimeline::kJingle);
  NativeExt::CommonNativeBridge::sendScreen(sceneName);
  placeIconAd();
  // Needed for update to run each frame and pick up the video and review rewards.
  scheduleUpdate();
  return true;
}

void GachaScene::registerSceneButtons() {
  // layout() finds the background by its child name, so this may run only after init has added it.
  engine::Node* background = layout();
  initBtn();
  addBtnDefaultInfo(kBack, background, "//button_back");
  registerBtnFuncEnded(kBack, [this](engine::Ref* s, TouchType t) { pushBack(s, t); });
  addBtnDefaultInfo(kMovie, background, "//button_movie");
  registerBtnFuncEnded(kMovie, [this](engine::Ref* s, TouchType t) { pushMovie(s, t); });
  addBtnDefaultInfo(kReview, background, "//button_rev");
  registerBtnFuncEnded(kReview, [this](engine::Ref* s, TouchType t) { pushReview(s, t); });
  addBtnDefaultInfo(kPlay, background, "//button_gacha", kPlay);
  registerBtnFuncEnded(kPlay, [this](engine::Ref* s, TouchType t) { pushPlay(s, t); });
}

// Runs when "show" has ended. The hand is placed only now because the button's position is read
// once and not followed afterwards.
void GachaScene::onShowEnded() {
  if (isTutorialGacha()) {
    engine::Node* hand = model()->getNodeFromCachedCsbData("tutorial_hand.csb");
    if (engine::Node* button = CsbUtil::findTarget(layout(), "//button_gacha")) {
      // The hand is a child of the scene and not of the layout, so the button's world position is
      // converted to the scene's own space.
      hand->setPosition(convertToNodeSpace(button->getWorldCenter()));
    }
    addChild(hand, kTutorialHandZOrder, "tutorialHand");
    CsbUtil::playCsbAnimation("tutorial_hand.csb", hand, "loop", true, nullptr);
  }
  startButtonLoops();
}

void GachaScene::startButtonLoops() {
  CsbUtil::playTargetCsbAnimation(kRevLayout, layout(), "//rev", "loop", true, nullptr);
  CsbUtil::playTargetCsbAnimation(kMovieLayout, layout(), "//movie", "loop", true, nullptr);
}

void GachaScene::applyReviewPicture() {
  auto* sprite = dynamic_cast<engine::Sprite*>(CsbUtil::findTarget(layout(), "//img_rev"));
  // When the sprite is missing or the text does not decode, the picture of the layout stays as it
  // is.
  if (sprite && reviewPicture->load(gachaReviewPictureBase64Text())) reviewPicture->applyTo(sprite);
}

void GachaScene::placeIconAd() {
  const auto& numbers = model()->parameterNumbers;
  const auto x = numbers.find("icon_ad_x_gacha");
  const auto y = numbers.find("icon_ad_y_gacha");
  if (x == numbers.end() || y == numbers.end()) {
    engine::log("GachaScene: icon_ad_x_gacha / icon_ad_y_gacha missing; no icon ad");
    return;
  }
  const engine::Size display = NativeExt::IMobileModule::getDisplaySize();
  // Both parameters are distances on a screen 960 wide, counted back from the far edge. On a 480 x
  // 800 display, x = 96 gives 480 - 48 = 432 and y = 192 gives 800 - 96 = 704. The y value is
  // scaled by the width too, which keeps one scale for both axes.
  iconAdX = display.width - x->second / 960.f * display.width;
  iconAdY = display.height - y->second / 960.f * display.width;
  showIconAd();
}

void GachaScene::updateCoinLabel() {
  CsbUtil::attachText(layout(), "//label_coin", std::to_string(model()->userStatus.coin));
  CsbUtil::attachText(layout(), "//label_price", std::to_string(model()->gachaCoin));
}

// The button's lock follows the coin balance, so this has to be called again after each change of
// coins; the draw and both rewards do so.
void GachaScene::updateGachaButton() {
  if (GameRules::hasEnoughGachaCoin()) {
    unlockButton(kPlay);
  } else {
    lockButton(kPlay, false, true);
  }
}

void GachaScene::initializeHeader() {
  engine::Node* header = CsbUtil::findTarget(layout(), "//gacha_header");
  if (!GameRules::hasInSessionGachaEvent()) {
    // Without a running event the card is hidden and its texts are left untouched.
    CsbUtil::setTargetVisible(header, "//event", false);
    return;
  }
  const GachaEvent& event = model()->gachaEvent;
  if (auto* thumb = dynamic_cast<engine::Sprite*>(CsbUtil::findTarget(header, "//event_thumb"))) {
    // The picture files count one lower than the character ids: character 5 is shown by
    // chara_4.jpg.
    thumb->setTexture("game_res/material/thumb_chara/chara_" + std::to_string(event.characterId - 1) + ".jpg");
  }
  CsbUtil::attachText(header, "//event_title", event.title);
  CsbUtil::attachText(header, "//event_name", event.name);
  CsbUtil::attachText(header, "//event_description", event.description);
}

// --- The draw -------------------------------------------------------------------------------

void GachaScene::pushPlay(engine::Ref*, TouchType) {
  // The four scene buttons are locked for the length of the draw, so that nobody can leave or draw
  // again while the timeline runs. showResultPopup releases them, or playGacha itself when nothing
  // was bought.
  for (int id : {kPlay, kBack, kReview, kMovie}) lockButton(id, true, false);
  removeChildByName("tutorialHand");
  playGacha();
}

void GachaScene::playGacha() {
  hideIconAd();
  const int characterId = GachaDraw::buy();
  if (characterId == 0) {
    // Nothing was bought; the screen returns to its idle state.
    for (int id : {kBack, kReview, kMovie}) unlockButton(id);
    // kPlay is not in the loop above because its state depends on the balance: too few coins must
    // leave it locked.
    updateGachaButton();
    return;
  }
  // Kept in a field because the popup opens only when the timeline ends, and pushSelect needs the
  // id later still.
  drawnCharacterId = characterId;
  updateCoinLabel();
  const bool rare = GachaDraw::isRare(characterId);
  // Set on each draw, to true or false, because the same layout is used again and would otherwise
  // keep the lights of an earlier rare draw.
  CsbUtil::setTargetVisible(layout(), "//gacha_eye", rare);
  CsbUtil::setTargetVisible(layout(), "//light_rare", rare);
  // The coins are already paid and the character is already saved here, so the timeline is pure
  // show. The popup follows from its last frame.
  GachaTimeline::play(layout(), whileAlive([this] { showResultPopup(); }));
  GachaDraw::recordPlay(characterId);
}

void GachaScene::showResultPopup() {
  addGachaPopup(drawnCharacterId, nullptr);
  updateGachaButton();
  engine::Node* popup = getChildByName("popupGacha");
  // The popup is found by name, so it must have been added before, and its buttons must be bound
  // before the tutorial locks below are set.
  resultPopup->bindButtons(popup);
  if (isTutorialGacha()) {
    // In the tutorial only select stays open, so that the player has to equip the drawn character
    // to go on.
    for (int id : {kCharacterSelect, kClose, kTweet, kShare}) lockButton(id, true, false);
    CsbUtil::setTargetVisible(popup, "//tutorial_panel", true);
  }
  // The scene's own buttons come back once the popup is up; kPlay was already settled by
  // updateGachaButton.
  for (int id : {kBack, kReview, kMovie}) unlockButton(id);
}

// --- Result popup ---------------------------------------------------------------------------

void GachaScene::pushSelect(engine::Ref*, TouchType) {
  lockButton(kSelect, true, false);
  UserStatus& status = model()->userStatus;
  // The choice is only marked dirty here. The save comes in onMoveScene, after "hide" has ended.
  status.characterId = drawnCharacterId;
  if (isTutorialGacha()) status.tutorialStep = 4;
  model()->setDirty(UserDataType::kUserStatus);
  leaveAfterHide(kSceneStageSelect);
}

void GachaScene::pushCharacterSelect(engine::Ref*, TouchType) {
  lockButton(kCharacterSelect, true, false);
  leaveAfterHide(kSceneCharacterSelect);
}

void GachaScene::pushClose(engine::Ref*, TouchType) {
  lockButton(kClose, true, false);
  // Two animations run one after the other: the popup's "hide", then the layout's "gacha_hide".
  // Only after the second do the icon ad and the button loops return to the idle screen.
  closePopup(kClose, "popupGacha", kCommonPopupLayout, [this] {
    CsbUtil::playCsbAnimation(kLayout, layout(), "gacha_hide", false, whileAlive([this] {
                                showIconAd();
                                startButtonLoops();
                              }));
  });
}

void GachaScene::closePopup(int buttonId, const char* popupName, const char* layoutFile,
                            std::function<void()> afterRemove) {
  engine::Node* popup = getChildByName(popupName);
  if (!popup) {
    unlockButton(buttonId);
    return;
  }
  popup->setName("");  // closing: a new popup of the same name may open meanwhile
  // Held weakly because the popup may be gone before "hide" ends; the button is unlocked in either
  // case.
  engine::WeakRef<engine::Node> weak(popup);
  CsbUtil::playCsbAnimation(layoutFile, popup, "hide", false, whileAlive([this, weak, buttonId, afterRemove] {
                              unlockButton(buttonId);
                              if (engine::Node* node = weak.get()) node->removeFromParent();
                              // Runs after the popup has left the scene. Callers with nothing more
                              // to do pass nullptr, which makes an empty function.
                              if (afterRemove) afterRemove();
                            }));
}

// --- Scene buttons --------------------------------------------------------------------------

void GachaScene::pushBack(engine::Ref*, TouchType) {
  lockButton(kBack, true, false);
  // The target is fixed at the tap. A player who came from a level, for instance, goes to the
  // stage select.
  leaveAfterHide(backTarget(model()->getPreviousScene()));
}

SceneVane::kSceneType GachaScene::backTarget(int previous) {
  switch (previous) {
    case kSceneGame:  // level play is never resumed from here
    case kSceneStageSelect:
      return kSceneStageSelect;
    case kSceneCharacterSelect:
      return kSceneCharacterSelect;
    default:
      // The title, and any scene this one cannot return to, so that back always leaves.
      return kSceneTitle;
  }
}

// Shared by back, select and character select. A target passed here must also be on the list in
// onMoveScene, or the layout hides and no scene follows.
void GachaScene::leaveAfterHide(kSceneType target) {
  CsbUtil::playCsbAnimation(kLayout, layout(), "hide", false, whileAlive([this, target] { moveScene(target); }));
}

void GachaScene::pushMovie(engine::Ref*, TouchType) {
  lockButton(kMovie, true, false);
  // The unlock depends on time alone, so the button comes back even if no video was shown. A
  // finished video is noticed separately, by update.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kMovieRelock), engine::CallFunc::create([this] { unlockButton(kMovie); })}));
  playVideoAd();
}

void GachaScene::pushReview(engine::Ref*, TouchType) {
  lockButton(kReview, true, false);
  commonReview();
}

void GachaScene::pushCloseReviewIncentive(engine::Ref*, TouchType) {
  lockButton(kCloseReview, true, false);
  closePopup(kCloseReview, "popupReviewIncentive", kCommonPopupLayout, nullptr);
}

void GachaScene::pushCloseVideoAdIncentive(engine::Ref*, TouchType) {
  lockButton(kCloseVideo, true, false);
  closePopup(kCloseVideo, "popupVideoAdIncentive", kUnlockLayout, nullptr);
}

// --- Frame step and leaving -----------------------------------------------------------------

void GachaScene::update(float) {
  if (model()->getHasCallbackWatchVideoAd()) takeVideoReward();
  if (model()->userReview.canGetReviewIncentive) takeReviewReward();
}

void GachaScene::takeVideoReward() {
  model()->setHasCallbackWatchVideoAd(false);
  // No coins are added in this method; it brings the button and the label in line with the balance
  // the model already holds.
  updateGachaButton();
  updateCoinLabel();
  showVideoAdIncentivePopup();
  hideMovieButton(CsbUtil::findTarget(layout(), "//movie"));
  SoundManager::playSE("se_coin_get");
  // The popup is looked up by name, so the button can be bound only after the popup has been shown
  // above.
  addBtnDefaultInfo(kCloseVideo, getChildByName("popupVideoAdIncentive"), "//button_close");
  registerBtnFuncEnded(kCloseVideo, [this](engine::Ref* s, TouchType t) { pushCloseVideoAdIncentive(s, t); });
}

void GachaScene::takeReviewReward() {
  // Cleared before the coins are given, and marked for saving, so that the next frame does not pay
  // again.
  model()->userReview.canGetReviewIncentive = false;
  model()->setDirty(UserDataType::kUserReview);
  CoinLedger::change(model()->userStatus, model()->gameMaster.reviewIncentiveCoin, "review");
  model()->setDirty(UserDataType::kUserStatus);
  showReviewIncentivePopup();
  SoundManager::playSE("se_coin_get");
  addBtnDefaultInfo(kCloseReview, getChildByName("popupReviewIncentive"), "//button_close");
  registerBtnFuncEnded(kCloseReview, [this](engine::Ref* s, TouchType t) { pushCloseReviewIncentive(s, t); });
  // Label and button are refreshed after the ledger change: the bonus may have lifted the balance
  // to the price of a draw.
  updateCoinLabel();
  updateGachaButton();
  CsbUtil::setTargetVisible(layout(), "//rev", false);
}

void GachaScene::onMoveScene(kSceneType type) {
  // Only the three scenes that backTarget and the popup buttons lead to are accepted; another type
  // is logged and the scene stays.
  if (type != kSceneStageSelect && type != kSceneTitle && type != kSceneCharacterSelect) {
    engine::log("GachaScene: no move to scene %d", static_cast<int>(type));
    return;
  }
  model()->setPreviousScene(kSceneGacha);
  // Writes what was only marked dirty before, such as the equipped character, the tutorial step,
  // the play count and the review bonus.
  model()->saveData();
  hideIconAd();
  replaceSceneWith(type, false);
}
