/*
 * Builds the settings screen from its cached layout, plays its entrance and connects four buttons
 * and the check boxes. Back and credits lock their button, play the hide animation and then ask
 * for the scene move, while licence and policy open a browser and leave the screen where it is.
 * SettingSwitches writes each toggle into the user status and marks it dirty, and the data is
 * saved in onMoveScene. A toggle therefore lives only in memory until a save runs.
 */
#include "Menu/SettingScene.h"

#include "Manager/GameManager.h"
#include "Menu/SettingPages.h"
#include "Menu/SettingSwitches.h"
#include "Native/CommonNativeBridge.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/ScreenShape.h"
#include "base/Log.h"
#include "scene/Director.h"

namespace {

enum Button { kBack = 0, kCredit = 1, kLicense = 2, kPolicy = 3 };

constexpr int kEntranceEndFrame = 55;

}  // namespace

SettingScene::SettingScene() { sceneName = "setting"; }

// The order matters: the layout is added under the name "background", which layout() looks up
// later for the hide animation. Header and panel are hidden before the first frames play.
bool SettingScene::init() {
  SceneVane::init();
  engine::Node* background = GameManager::getInstance()->getNodeFromCachedCsbData(kLayout);
  background->setPosition(0, 0);
  addChild(background, 0, "background");
  CsbUtil::setTargetVisible(background, "//setting_header", false);
  CsbUtil::setTargetVisible(background, "//setting_panel", false);
  engine::WeakRef<engine::Node> weak(background);
  // Frames 0 to 1 run with header and panel hidden; the callback shows both and plays the rest,
  // frames 1 to 55. It holds the node weakly and does nothing when the node is gone by then.
  CsbUtil::playCsbAnimationByFrame(kLayout, background, 0, 1, false, [weak] {
    engine::Node* node = weak.get();
    if (!node) return;
    CsbUtil::setTargetVisible(node, "//setting_header", true);
    CsbUtil::setTargetVisible(node, "//setting_panel", true);
    CsbUtil::playCsbAnimationByFrame(kLayout, node, 1, kEntranceEndFrame, false, nullptr);
  });
  addBannerBackground();
  if (ScreenShape::isShort()) background->setPositionY(background->getPositionY() - ScreenShape::shortfall());

  initBtn();
  addBtnDefaultInfo(kBack, background, "//button_back");
  registerBtnFuncEnded(kBack, [this](engine::Ref* s, TouchType t) { pushBack(s, t); });
  addBtnDefaultInfo(kCredit, background, "//button_credit");
  registerBtnFuncEnded(kCredit, [this](engine::Ref* s, TouchType t) { pushCredit(s, t); });
  addBtnDefaultInfo(kLicense, background, "//button_license");
  registerBtnFuncEnded(kLicense, [this](engine::Ref* s, TouchType t) { pushLicense(s, t); });
  addBtnDefaultInfo(kPolicy, background, "//button_rule");
  registerBtnFuncEnded(kPolicy, [this](engine::Ref* s, TouchType t) { pushPolicy(s, t); });

  // The switch table is shared, so the changed setting is recognised by comparing its member
  // pointer.
  SettingSwitches::bind(background,
                        whileAlive<const SettingSwitches::Switch&>([this](const SettingSwitches::Switch& s) {
                          // Notifications take effect when the app next goes to the background.
                          if (s.field == &UserStatus::settingBgm) updateBGMVolume();
                          if (s.field == &UserStatus::settingSe) updateSEVolume();
                        }));
  NativeExt::CommonNativeBridge::sendScreen(sceneName);
  return true;
}

void SettingScene::pushBack(engine::Ref*, TouchType) { leaveAfterHide(kBack, kSceneTitle); }

void SettingScene::pushCredit(engine::Ref*, TouchType) { leaveAfterHide(kCredit, kSceneCredit); }

void SettingScene::leaveAfterHide(int buttonId, kSceneType target) {
  // Locked before the animation starts, so that a second tap during the hide does not ask for the
  // move again.
  lockButton(buttonId, true, false);
  CsbUtil::playCsbAnimation(kLayout, layout(), "hide", false, whileAlive([this, target] { moveScene(target); }));
}

void SettingScene::pushLicense(engine::Ref*, TouchType) {
  NativeExt::CommonNativeBridge::launchBrowser(SettingPages::licenseUrl());
}

void SettingScene::pushPolicy(engine::Ref*, TouchType) {
  NativeExt::CommonNativeBridge::launchBrowser(SettingPages::policyUrl());
}

void SettingScene::onMoveScene(kSceneType type) {
  // Any other target is logged and dropped before the previous scene is set or anything is saved.
  if (type != kSceneCredit && type != kSceneTitle) {
    engine::log("SettingScene: no move to scene %d", static_cast<int>(type));
    return;
  }
  GameManager::getInstance()->setPreviousScene(kSceneSetting);
  GameManager::getInstance()->saveData();
  replaceSceneWith(type, false);
}
