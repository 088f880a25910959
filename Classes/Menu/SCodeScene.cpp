/*
 * Runs the keyword screen, where a typed word is exchanged for a character or coins. The entrance
 * plays in two steps and ends by creating the input box. pushOk checks the text with SCodeKeyword,
 * has SCodeReward grant and save the reward, and only then shows an animation and a popup. The OK
 * button stays locked while an answer is being shown, and rewardCharacterId keeps the character
 * for the popup's select button.
 */
#include "Menu/SCodeScene.h"

#include <cstdio>

#include "Manager/GameManager.h"
#include "Menu/GachaResultPopup.h"
#include "Menu/SCodeKeyword.h"
#include "Menu/SCodeReward.h"
#include "Native/CommonNativeBridge.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/ScreenShape.h"
#include "base/Log.h"
#include "scene/Director.h"

namespace {

// Keys of this scene's buttons. kClose serves both the coin popup and the character popup, and
// pushClose finds out which one is open.
enum Button {
  kBack = 0,
  kCancel = 1,
  kCharacterSelect = 2,
  kClose = 3,
  kOk = 5,
  kSelect = 6,
  kSend = 7,
  kShare = 10,
  kTweet = 11,
};

const char* const kUnlockLayout = "game_popup_unlock.csb";
const char* const kCommonPopupLayout = "common_popup.csb";
constexpr int kEntranceEndFrame = 65;
constexpr int kCoinPopupZOrder = 200;
constexpr float kInputFontSize = 36.f;

// Listed in the order of the fields of Ids, which the compiler cannot check because all are ints.
const GachaResultPopup::Ids kPopupIds{kCharacterSelect, kSelect, kClose, kTweet, kShare, kSend, kCancel};

GameManager* model() { return GameManager::getInstance(); }

}  // namespace

SCodeScene::SCodeScene()
    : resultPopup(GachaResultPopup::of(this, static_cast<ButtonVaneAdapter<int>*>(this), kPopupIds)) {
  sceneName = "sCode";
}

SCodeScene::~SCodeScene() = default;

bool SCodeScene::init() {
  SceneVane::init();
  engine::Node* background = model()->getNodeFromCachedCsbData(kLayout);
  background->setPosition(0, 0);
  // Header and panel stay hidden until the first frame of the entrance has played;
  // onEntranceStarted shows them, so they are not seen at their layout positions before.
  CsbUtil::setTargetVisible(background, "//serial_header", false);
  CsbUtil::setTargetVisible(background, "//serial_panel", false);
  CsbUtil::playCsbAnimationByFrame(kLayout, background, 0, 1, false, whileAlive([this] { onEntranceStarted(); }));
  addChild(background, 0, "background");
  // The layout is lowered as a whole by the height a short screen lacks.
  if (ScreenShape::isShort()) background->setPositionY(background->getPositionY() - ScreenShape::shortfall());

  addBannerBackground();
  initBtn();
  addBtnDefaultInfo(kBack, background, "//button_back");
  registerBtnFuncEnded(kBack, [this](engine::Ref* s, TouchType t) { pushBack(s, t); });
  addBtnDefaultInfo(kOk, background, "//button_ok");
  registerBtnFuncEnded(kOk, [this](engine::Ref* s, TouchType t) { pushOk(s, t); });
  // The layout's field only marks where the real input goes, how big it is and how long.
  if (engine::Node* panel = CsbUtil::findTarget(background, "//serial_panel")) {
    CsbUtil::setTargetVisible(panel, "text_field", false);
  }
  NativeExt::CommonNativeBridge::sendScreen(sceneName);
  scheduleUpdate();
  return true;
}

void SCodeScene::onEntranceStarted() {
  engine::Node* background = layout();
  CsbUtil::setTargetVisible(background, "//serial_header", true);
  CsbUtil::setTargetVisible(background, "//serial_panel", true);
  // The second step runs from frame 1 to 65. The input box is made only at its end, when the panel
  // is in place.
  CsbUtil::playCsbAnimationByFrame(kLayout, background, 1, kEntranceEndFrame, false,
                                   whileAlive([this] { createEditBox(); }));
}

void SCodeScene::createEditBox() {
  engine::Node* panel = CsbUtil::findTarget(layout(), "//serial_panel");
  engine::Node* field = panel ? panel->getChildByName("text_field") : nullptr;
  if (!field) {
    engine::log("SCodeScene: the layout has no text_field; no input");
    return;
  }
  // The marker may itself be an input field, and then its length limit is taken over; for another
  // kind of node the limit passed on is 0.
  auto* sizeSource = dynamic_cast<engine::EditBox*>(field);
  engine::EditBox* box = engine::EditBox::create(field->getContentSize(), "game_res/editbox.png");
  // pushOk and pushBack find the input by this name.
  box->setName("editBox");
  box->setAnchorPoint(field->getAnchorPoint());
  // Box and marker share the same parent, so anchor and position can be copied without conversion.
  box->setPosition(field->getPosition());
  box->setFontSize(kInputFontSize);
  box->setPlaceHolder("ここに入力してください");
  box->setPlaceholderFontColor(engine::Color3B::BLACK);
  box->setFontColor(engine::Color3B::BLACK);
  box->setMaxLength(sizeSource ? sizeSource->getMaxLength() : 0);
  box->setText("");
  box->setReturnType(engine::EditBox::KeyboardReturnType::kDone);
  box->setInputMode(engine::EditBox::InputMode::kSingleLine);
  box->setDelegate(this);
  panel->addChild(box);
}

int SCodeScene::getInputResult(const std::string& text) { return SCodeKeyword::find(text); }

// --- OK -------------------------------------------------------------------------------------

void SCodeScene::pushOk(engine::Ref*, TouchType) {
  auto* box = dynamic_cast<engine::EditBox*>(CsbUtil::findTarget(layout(), "//editBox"));
  if (!box) return;  // the entrance has not made the input yet: nothing to check, nothing locked
  // Locked until the answer has been shown. A refusal unlocks it at the end of "failed", a reward
  // through the callbacks of its popup.
  lockButton(kOk, true, false);
  const std::string text = box->getText();
  engine::log("Text: %s", text.c_str());
  const int id = getInputResult(text);
  if (id == -1) {
    refuse(text);
    return;
  }
  // Copied before the grant, so the switch below does not depend on what the grant does to the
  // model. The id comes from a successful search, so the lookup adds no empty record.
  const SCode code = model()->sCodes[id];
  switch (SCodeReward::grant(id)) {
    case SCodeReward::Kind::kCharacter:
      // Remembered for pushSelect, which runs only when the player taps select in the popup.
      rewardCharacterId = code.incentiveDetail;
      showCharacterReward(code.incentiveDetail);
      break;
    case SCodeReward::Kind::kCoins: {
      const int coins = code.incentiveDetail;
      // The amount is captured by value because the popup opens only after "success" has ended,
      // when this method has long returned.
      CsbUtil::playCsbAnimation(kLayout, layout(), "success", false,
                                whileAlive([this, coins] { showCoinPopup(coins); }));
      break;
    }
    case SCodeReward::Kind::kNone:
      unlockButton(kOk);
      break;
  }
  NativeExt::CommonNativeBridge::sendEvent("SCode" + std::to_string(id), "Clear", "", 0);
}

// Nothing is written to the model here. The typed text goes through forReport first, because it
// may hold malformed UTF-8.
void SCodeScene::refuse(const std::string& text) {
  CsbUtil::playCsbAnimation(kLayout, layout(), "failed", false, whileAlive([this] { unlockButton(kOk); }));
  NativeExt::CommonNativeBridge::sendEvent("SCodeFailed", SCodeKeyword::forReport(text), "", 0);
}

void SCodeScene::showCharacterReward(int characterId) {
  addGachaPopup(characterId, whileAlive([this] { unlockButton(kOk); }));
  // The popup must already be in the scene under its name before its buttons can be bound.
  resultPopup->bindButtons(getChildByName("popupGacha"));
}

void SCodeScene::showCoinPopup(int coins) {
  engine::Node* popup = model()->getNodeFromCachedCsbData(kUnlockLayout);
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  popup->setPosition(size.width / 2, size.height / 2);
  if (!addPopup(popup, kCoinPopupZOrder, "popupUnlock")) return;
  // The layout carries two headings; for a keyword reward the unlock heading gives way to the
  // serial one.
  CsbUtil::setTargetVisible(popup, "//img_new_unlock", false);
  CsbUtil::setTargetVisible(popup, "//img_new_serial", true);
  char text[64];
  // An amount of 300 gives "300コインプレゼント！". The text takes 27 bytes in UTF-8 and an int at most 11
  // characters, so with the closing zero 39 of the 64 bytes are enough.
  std::snprintf(text, sizeof text, "%dコインプレゼント！", coins);
  CsbUtil::attachText(popup, "//label_description", text);
  engine::WeakRef<engine::Node> weak(popup);
  // OK is released when the popup has fully appeared, even if the popup is gone by then; only the
  // loop needs it to exist still.
  CsbUtil::playCsbAnimation(kUnlockLayout, popup, "show", false, whileAlive([this, weak] {
                              unlockButton(kOk);
                              if (engine::Node* shown = weak.get()) {
                                CsbUtil::playCsbAnimation(kUnlockLayout, shown, "loop", true, nullptr);
                              }
                            }));
  addBtnDefaultInfo(kClose, popup, "//button_close");
  registerBtnFuncEnded(kClose, [this](engine::Ref* s, TouchType t) { pushClose(s, t); });
}

// --- Popups ---------------------------------------------------------------------------------

void SCodeScene::pushClose(engine::Ref*, TouchType) {
  lockButton(kClose, true, false);
  engine::Node* popup = getChildByName("popupUnlock");
  const char* file = kUnlockLayout;
  // The coin popup is looked for first, then the character popup. The layout file has to change
  // with it, because "hide" is played from the file the popup was built from.
  if (!popup) {
    popup = getChildByName("popupGacha");
    file = kCommonPopupLayout;
  }
  if (!popup) {
    unlockButton(kClose);
    return;
  }
  popup->setName("");  // closing: the next reward may open its own popup meanwhile
  // Held weakly, since the popup may disappear before "hide" ends.
  engine::WeakRef<engine::Node> weak(popup);
  CsbUtil::playCsbAnimation(file, popup, "hide", false, whileAlive([this, weak] {
                              unlockButton(kClose);
                              if (engine::Node* node = weak.get()) node->removeFromParent();
                            }));
}

void SCodeScene::pushSelect(engine::Ref*, TouchType) {
  lockButton(kSelect, true, false);
  model()->userStatus.characterId = rewardCharacterId;
  model()->setDirty(UserDataType::kUserStatus);
  // Saved at once because onMoveScene in this scene does not save, unlike the one in the gacha
  // scene.
  model()->saveData();
  CsbUtil::playCsbAnimation(kLayout, layout(), "hide", false, whileAlive([this] {
                              unlockButton(kSelect);
                              moveScene(kSceneStageSelect);
                            }));
}

void SCodeScene::pushCharacterSelect(engine::Ref*, TouchType) {
  lockButton(kCharacterSelect, true, false);
  leaveAfterHide(kSceneCharacterSelect);
}

void SCodeScene::pushBack(engine::Ref*, TouchType) {
  lockButton(kBack, true, false);
  // The input is removed before "hide" starts, so a tap on OK during the animation finds no box
  // and does nothing.
  if (engine::Node* panel = CsbUtil::findTarget(layout(), "//serial_panel")) panel->removeChildByName("editBox");
  leaveAfterHide(kSceneTitle);
}

// The move waits for the end of "hide". Back and character select use this; pushSelect has its own
// version, which also unlocks its button.
void SCodeScene::leaveAfterHide(kSceneType target) {
  CsbUtil::playCsbAnimation(kLayout, layout(), "hide", false, whileAlive([this, target] { moveScene(target); }));
}

// --- Leaving --------------------------------------------------------------------------------

void SCodeScene::onMoveScene(kSceneType type) {
  // These are the three targets the buttons above ask for; another type is logged and the screen
  // stays.
  if (type != kSceneStageSelect && type != kSceneTitle && type != kSceneCharacterSelect) {
    engine::log("SCodeScene: no move to scene %d", static_cast<int>(type));
    return;
  }
  model()->setPreviousScene(kSceneSCode);  // the rewards were saved when they were given
  replaceSceneWith(type, false);
}
