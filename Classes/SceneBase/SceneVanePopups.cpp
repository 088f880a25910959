// The reward, share and review popups of the scene base.
#include <cstdio>

#include "Manager/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "SceneBase/Base64Picture.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SceneVane.h"
#include "Manager/GameRules.h"
#include "SceneBase/SoundManager.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "tilemap/TileDataDecoder.h"
#include "ui/ImageView.h"

namespace {
const char* const kUnlockLayout = "game_popup_unlock.csb";
const char* const kShareAlertLayout = "common_share_alert.csb";
const char* const kShareAlertName = "common_share_alert";
const char* const kGachaLayout = "gacha_popup.csb";
// The gacha tutorial takes its own z-orders from this one, 201 for the dialog and 202 for the
// hand, so both stay above the popup if the value changes.
constexpr int kGachaPopupZOrder = 200;

GameManager* model() { return GameManager::getInstance(); }

// Uses find rather than operator[], so asking for a missing word gives an empty string and leaves
// no empty entry behind in the shared table.
std::string wordOf(const std::string& name) {
  auto it = model()->words.find(name);
  return it == model()->words.end() ? std::string() : it->second;
}

// For example, 50 coins give "50コインプレゼント!". The buffer holds the fixed text and the digits of the
// largest int, so keep that margin when changing the wording.
std::string coinPresentText(int coins) {
  char text[64];
  std::snprintf(text, sizeof text, "%dコインプレゼント!", coins);
  return text;
}

// A visible size of 960 by 1704 gives (480, 852).
engine::Vec2 windowCentre() {
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  return engine::Vec2(size.width / 2, size.height / 2);
}

// Popup layouts are either drawn around their origin (no size) or as a sized panel; both end
// up with their middle on the window centre.
void placeAtWindowCentre(engine::Node* popup) {
  // A layout without a size keeps its own anchor point, because its parts are already drawn around
  // the origin.
  if (popup->getContentSize().width > 0 && popup->getContentSize().height > 0) {
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  }
  popup->setPosition(windowCentre());
}

// A picture on a layout node that may be a sprite or an image view.
void setPicture(engine::Node* root, const std::string& path, const std::string& file) {
  // When the path finds nothing, both casts give null and the call changes nothing, so a layout
  // may lack the node.
  engine::Node* node = CsbUtil::findTarget(root, path);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
    sprite->setTexture(file);
  } else if (auto* image = dynamic_cast<engine::ImageView*>(node)) {
    image->loadTexture(file);
  }
}

// Plays "show" once and then "loop" without end. The popup may be removed while "show" is still
// running, so the callback holds it weakly and checks it first. The file name is captured by value
// because the argument may be a temporary string that is gone by then.
void playThenLoop(const std::string& file, engine::Node* popup) {
  engine::WeakRef<engine::Node> weak(popup);
  CsbUtil::playCsbAnimation(file, popup, "show", false, [weak, file] {
    if (engine::Node* node = weak.get()) CsbUtil::playCsbAnimation(file, node, "loop", true, nullptr);
  });
}

// The review page opens even when the dialog is answered after its scene has gone: the
// answer belongs to the player, not to the screen.
void answerReview(int code) {
  engine::log("showReview callback: %d", code);
  // Code 1 opens the review page and code 2 records that the player wants no more reminders. Other
  // codes are only logged, so a plain refusal leaves the saved review data as it was.
  if (code == 1) {
    SceneVane::openReviewPage();
  } else if (code == 2) {
    model()->userReview.neverShowPopupAgain = true;
    model()->setDirty(UserDataType::kUserReview);
  }
}
}  // namespace

// --- Share ----------------------------------------------------------------------------------

void SceneVane::commonShare(ShareType type, std::function<void()> onShown) {
  engine::Node* failed = getChildByName("popupFailed");
  // Remembers whether this call did the hiding, so that a popup which was already invisible is not
  // switched on afterwards.
  const bool hidFailed = failed && failed->isVisible();
  if (hidFailed) failed->setVisible(false);  // the failure popup stays out of the picture
  const std::string path = engine::FileUtils::getInstance().getWritablePath() + "screenshot.png";
  auto done = whileAlive<bool, const std::string&>([this, hidFailed, type, onShown](bool ok, const std::string& file) {
    if (hidFailed) {
      // Restored before the result is checked, so a failed capture brings the popup back too. It
      // is looked up again by name because it may have been removed since the capture was
      // requested.
      if (engine::Node* popup = getChildByName("popupFailed")) popup->setVisible(true);
    }
    if (!ok) return;
    screenshotPath = file;
    // Each screenshot is written to the same path. Without dropping the cached texture, the alert
    // could show the picture of an earlier share.
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(file);
    showShareAlert(type, onShown);
  });
  engine::Director::getInstance()->captureScreen(path, done);
}

// Starts the alert's entrance and leaves the picture and the text field to fillShareAlert, which
// runs when "alert_show" has ended. onShown is called as soon as the animation has been started,
// not at its end, and not at all when addPopup returns false.
void SceneVane::showShareAlert(ShareType type, std::function<void()> onShown) {
  engine::Node* alert = model()->getNodeFromCachedCsbData(kShareAlertLayout);
  placeAtWindowCentre(alert);
  // The alert is scaled by width alone: a visible width of 960 gives 1, and 720 gives 0.75.
  alert->setScale(engine::Director::getInstance()->getVisibleSize().width / 960.f);
  if (!addPopup(alert, popupZOrder, kShareAlertName)) return;
  CsbUtil::setTargetVisible(alert, "//alert_text", false);
  CsbUtil::attachText(alert, "//alert_title", type == kShareTwitter ? "Twitter" : "Facebook");
  CsbUtil::playCsbAnimation(kShareAlertLayout, alert, "alert_show", false,
                            whileAlive([this, type] { fillShareAlert(type); }));
  if (onShown) onShown();
}

// Looks the alert up by name instead of receiving it, because closeShareAlert clears that name: an
// alert that is already closing gets no picture and no text field.
void SceneVane::fillShareAlert(ShareType type) {
  engine::Node* alert = getChildByName(kShareAlertName);
  if (!alert) return;
  if (engine::Node* anchor = CsbUtil::findTarget(alert, "//alert_screenshot")) {
    engine::Sprite* picture = engine::Sprite::create(screenshotPath);
    // The width check also protects the division below, which scales the picture to 240 points
    // wide: a 960 wide screenshot gets 0.25.
    if (picture && picture->getContentSize().width > 0) {
      // The anchor's position is in its parent's space, while the picture becomes a child of the
      // alert itself, so the point goes through world space. With the anchor point set below, the
      // middle of the picture's bottom edge lands on it.
      const engine::Vec2 world = anchor->getParent()->convertToWorldSpace(anchor->getPosition());
      picture->setPosition(alert->convertToNodeSpace(world));
      picture->setAnchorPoint(engine::Vec2(0.5f, 0.f));
      picture->setScale(240.f / picture->getContentSize().width);
      alert->addChild(picture, anchor->getLocalZOrder(), "alert_screenshot_picture");
    }
  }
  // The layout's own text stays hidden; here it only tells whether this alert has a place for
  // text. The native field is shown in its stead, with a hint and a prepared text for Twitter
  // only.
  if (CsbUtil::findTarget(alert, "//alert_text")) {
    const bool twitter = type == kShareTwitter;
    NativeExt::CommonNativeBridge::initTextField(20, 80, 200, 150, twitter ? wordOf("android_share_hint") : "");
    NativeExt::CommonNativeBridge::setTextFieldString(twitter ? getShareText() : "");
    NativeExt::CommonNativeBridge::setTextFieldVisible(true);
  }
}

// Hides the native text field at once, since it is not part of the alert's node tree and would not
// follow the "alert_hide" animation. A second call during that animation finds no alert under the
// name and returns.
void SceneVane::closeShareAlert() {
  engine::Node* alert = getChildByName(kShareAlertName);
  if (!alert) return;
  NativeExt::CommonNativeBridge::setTextFieldVisible(false);
  engine::WeakRef<engine::Node> weak(alert);
  alert->setName("");  // closing: a new share may open its own alert meanwhile
  CsbUtil::playCsbAnimation(kShareAlertLayout, alert, "alert_hide", false, [weak] {
    if (engine::Node* node = weak.get()) node->removeFromParent();
  });
}

// The callback is registered before the share starts, so an early answer is not missed. It counts
// the share, sets the flag and closes the alert; the text is read from the native field while the
// alert is still open.
void SceneVane::commonShareAndroid(ShareType type) {
  NativeExt::ShareNativeBridge::setCallFunc(whileAlive<int>([this, type](int) {
    // Whatever the shell answers counts as a share.
    sendGoogleAnalyticsShare(type);
    setHasCallbackShare(true);
    closeShareAlert();
  }));
  const std::string text = NativeExt::CommonNativeBridge::getTextFieldString();
  if (type == kShareTwitter) {
    NativeExt::ShareNativeBridge::shareTwitter(text, screenshotPath);
  } else {
    NativeExt::ShareNativeBridge::shareFacebook(text, screenshotPath);
  }
}

// Picks the text by which popup exists, whether visible or not. The first match wins, so the
// success popup comes before the gacha popup when both are present.
std::string SceneVane::getShareText() {
  const GameMaster& master = model()->gameMaster;
  if (getChildByName("popupSuccess")) return master.shareTextSuccess;
  if (getChildByName("popupFailed")) return master.shareTextFailed;
  if (getChildByName("popupCharacterDescription")) return master.shareTextCharacterSelect;
  if (getChildByName("popupGacha")) return master.shareTextGacha;
  return "";
}

void SceneVane::sendGoogleAnalyticsShare(ShareType type) {
  UserStatus& status = model()->userStatus;
  const bool twitter = type == kShareTwitter;
  // Incremented before use, so the event carries the number of this share: a stored count of 2
  // becomes 3 and sends "Twitter3".
  const int count = twitter ? ++status.twitterShareCount : ++status.facebookShareCount;
  model()->setDirty(UserDataType::kUserStatus);
  char category[64];
  std::snprintf(category, sizeof category, "%s%d", twitter ? "Twitter" : "Facebook", count);
  NativeExt::CommonNativeBridge::sendEvent(category, sceneName, "", 0);
}

// --- Rewards --------------------------------------------------------------------------------

engine::Node* SceneVane::addUnlockPopup(const std::string& name, const std::string& shownPath,
                                        const std::string& description) {
  engine::Node* popup = model()->getNodeFromCachedCsbData(kUnlockLayout);
  placeAtWindowCentre(popup);
  // Callers get null when addPopup returns false, and must check it before touching the popup's
  // nodes.
  if (!addPopup(popup, popupZOrder, name)) return nullptr;
  // Hidden first and then shown, in this order, so that a caller may pass "//img_new_unlock"
  // itself as the picture to show.
  CsbUtil::setTargetVisible(popup, "//img_new_unlock", false);
  CsbUtil::setTargetVisible(popup, shownPath, true);
  CsbUtil::attachText(popup, "//label_description", description);
  playThenLoop(kUnlockLayout, popup);
  return popup;
}

// Without the bonus condition nothing happens and onDone is not called. Otherwise the share status
// is updated before the popup appears, and onDone runs straight away, even if the popup could not
// be added.
void SceneVane::addShareIncentive(int kind, std::function<void()> onDone) {
  if (!GameRules::canSatisfyShareBonusCondition()) return;
  SoundManager::playSE("se_coin_get");
  GameRules::updateShareUserStatus();
  for (const char* popupName : {"popupSuccess", "popupFailed"}) {
    if (engine::Node* popup = getChildByName(popupName)) CsbUtil::setTargetVisible(popup, "//share_bg", false);
  }
  addUnlockPopup("popupShareIncentive", "//img_new_share", coinPresentText(model()->gameMaster.shareIncentiveCoin));
  if (onDone) onDone();
}

void SceneVane::showVideoAdIncentivePopup() {
  // Done before the popup is built, so the volume is updated even when no popup can be added.
  updateBGMVolume();  // the music was muted for the video
  addUnlockPopup("popupVideoAdIncentive", "//img_new_movie", coinPresentText(model()->gameMaster.videoAdIncentiveCoin));
}

// --- Review ---------------------------------------------------------------------------------

void SceneVane::showReviewPopup() {
  UserReview& review = model()->userReview;
  // Read before the flag is set below. The first call therefore passes no "never" label, and later
  // calls pass one.
  const bool first = !review.hasShownInitialPopup;
  if (first) {
    review.hasShownInitialPopup = true;
    model()->setDirty(UserDataType::kUserReview);
  }
  std::optional<std::string> never;
  if (!first) never = wordOf("review_button_never");
  NativeExt::CommonNativeBridge::showReview(answerReview, wordOf("review_title"), wordOf("review_text"),
                                            wordOf("review_button_no"), wordOf("review_button_yes"), never);
}

void SceneVane::commonReview() { openReviewPage(); }

void SceneVane::openReviewPage() {
  UserReview& review = model()->userReview;
  const std::string version = model()->getAppVersion();
  // The record changes once per app version. Opening the page again under the same version skips
  // the save mark but still launches the browser.
  if (review.lastReviewVersion != version) {
    review.lastReviewVersion = version;
    review.moveToReviewUrl = true;
    model()->setDirty(UserDataType::kUserReview);
  }
  NativeExt::CommonNativeBridge::launchBrowser(wordOf("review_url_android"));
}

void SceneVane::showReviewIncentivePopup() {
  engine::Node* popup =
      addUnlockPopup("popupReviewIncentive", "//img_new_rev", coinPresentText(model()->gameMaster.reviewIncentiveCoin));
  if (!popup) return;
  // If the picture cannot be loaded, the popup stays up with the image its layout brings.
  if (!reviewPicture->load(reviewPictureBase64())) return;
  reviewPicture->applyTo(dynamic_cast<engine::Sprite*>(CsbUtil::findTarget(popup, "//img_new_rev")));
}

// --- Gacha result ---------------------------------------------------------------------------

void SceneVane::addGachaPopup(int characterId, std::function<void()> onShown) {
  engine::Node* popup = model()->getNodeFromCachedCsbData(kGachaLayout);
  placeAtWindowCentre(popup);
  if (!addPopup(popup, kGachaPopupZOrder, "popupGacha")) return;
  const auto found = model()->characters.find(characterId);
  // An unknown id falls back to a default Character, so the popup still opens and its callback
  // still runs; the log line is the only trace.
  const Character character = found == model()->characters.end() ? Character() : found->second;
  if (found == model()->characters.end()) engine::log("addGachaPopup: no character %d", characterId);
  if (character.rarity == 1) {
    for (const char* path : {"//light_0", "//light_1", "//rare_0", "//rare_1", "//popup_light_special"}) {
      CsbUtil::setTargetVisible(popup, path, true);
    }
    CsbUtil::setTargetVisible(popup, "//popup_light", false);
    SoundManager::playSE("se_gacha_result_r");
  } else {
    SoundManager::playSE("se_gacha_result_n");
  }
  // Picture files count from 0 while character ids count from 1: id 1 loads chara_0.png.
  setPicture(popup, "//chara_illust",
             "game_res/material/illust_chara/chara_" + std::to_string(characterId - 1) + ".png");
  CsbUtil::attachText(popup, "//label_name", character.name);
  CsbUtil::attachText(popup, "//label_description", character.description);
  // Looked up, not indexed: an unowned character must not get an empty record in the save.
  const auto owned = model()->userCharacters.find(characterId);
  const int count = owned == model()->userCharacters.end() ? 0 : owned->second.count;
  char countText[64];
  std::snprintf(countText, sizeof countText, "%d回ＧＥＴ!", count);
  CsbUtil::attachText(popup, "//label_count", countText);
  CsbUtil::attachText(popup, "//label_count_title", GameRules::getCharacterTitle(characterId));
  // The mark appears at a count of exactly 1, so the draw must already be in userCharacters when
  // this method is called; 0 and 2 both hide it.
  CsbUtil::setTargetVisible(popup, "//gacha_popup_new", count == 1);
  engine::WeakRef<engine::Node> weakPopup(popup);
  // Unlike the share alert, onShown waits here for the end of "show". The popup is checked
  // separately from the scene, since it can be removed while the scene lives on. The tutorial
  // comes after "show" because it measures where the select button has come to rest.
  CsbUtil::playCsbAnimation(kGachaLayout, popup, "show", false, whileAlive([this, weakPopup, onShown] {
                              engine::Node* shown = weakPopup.get();
                              if (!shown) return;
                              CsbUtil::playCsbAnimation(kGachaLayout, shown, "loop", true, nullptr);
                              if (isTutorialGacha()) addGachaTutorial(shown);
                              if (onShown) onShown();
                            }));
}

void SceneVane::addGachaTutorial(engine::Node* popup) {
  const float height = engine::Director::getInstance()->getVisibleSize().height;
  engine::Node* dialog = model()->getNodeFromCachedCsbData("tutorial_dialog_upper.csb");
  dialog->setPosition(0, height);
  CsbUtil::attachText(dialog, "//label_description", wordOf("tutorial_gacha"));
  addChild(dialog, kGachaPopupZOrder + 1, "tutorialDialog");
  engine::Node* hand = model()->getNodeFromCachedCsbData("tutorial_hand.csb");
  if (engine::Node* button = CsbUtil::findTarget(popup, "//button_select")) {
    // The hand is a child of the scene, not of the popup, so the button's world centre is
    // converted to the scene's space. Without the button, the hand keeps the position from its
    // layout.
    hand->setPosition(convertToNodeSpace(button->getWorldCenter()));
  }
  addChild(hand, kGachaPopupZOrder + 2, "tutorialHand");
  CsbUtil::playCsbAnimation("tutorial_hand.csb", hand, "loop", true, nullptr);
}
