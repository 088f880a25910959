/*
 * Shows the credits and leads back from them to the settings screen. init builds the layout,
 * refits it on a short screen, binds the back button and starts the "show" animation. A tap on
 * back plays "hide", and its end asks for the move that onMoveScene carries out after saving.
 * Settings is the one destination onMoveScene accepts.
 */
#include "Menu/CreditScene.h"

#include "Manager/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/ScreenShape.h"
#include "base/Log.h"
#include "scene/Director.h"

namespace {
constexpr int kBack = 0;
}  // namespace

CreditScene::CreditScene() {
  sceneName = "credit";
  initializeSceneVaneVar(100);
}

bool CreditScene::init() {
  SceneVane::init();
  engine::Node* background = GameManager::getInstance()->getNodeFromCachedCsbData(kLayout);
  background->setPosition(0, 0);
  addChild(background, 0, "background");
  addBannerBackground();
  const float height = ScreenShape::visibleHeight();
  if (ScreenShape::isShort()) {
    CsbUtil::updateTargetPositionY(background, "//credit_chara", 0.45f * height);
    CsbUtil::updateTargetPositionY(background, "//credit_header", height);
    CsbUtil::updateTargetPositionY(background, "//node_logo", 0.73f * height);
    // The logo between the panel and the header, smaller where it has not the room.
    float panelBottom = 0, panelTop = 0, headerBottom = 0, headerTop = 0;
    // Both boxes are measured after the moves above, so the gap is the one left on this screen. If
    // either measurement fails, the logo stays at 73 % of the height.
    if (ScreenShape::shownBox(CsbUtil::findTarget(background, "//credit_chara"), panelBottom, panelTop) &&
        ScreenShape::shownBox(CsbUtil::findTarget(background, "//credit_header"), headerBottom, headerTop)) {
      ScreenShape::fitBetween(background, {"node_logo"}, panelTop + 5, headerBottom - 5);
    }
  }
  CsbUtil::playCsbAnimation(kLayout, background, "show", false, nullptr);
  initBtn();
  addBtnDefaultInfo(kBack, background, "//button_back");
  registerBtnFuncEnded(kBack, [this](engine::Ref* s, TouchType t) { pushBack(s, t); });
  NativeExt::CommonNativeBridge::sendScreen(sceneName);
  return true;
}

void CreditScene::pushBack(engine::Ref*, TouchType) {
  // Locked before "hide" starts, so that a second tap during the animation cannot ask for the move
  // again.
  lockButton(kBack, true, false);
  CsbUtil::playCsbAnimation(kLayout, getChildByName("background"), "hide", false,
                            whileAlive([this] { moveScene(kSceneSetting); }));
}

void CreditScene::onMoveScene(kSceneType type) {
  if (type != kSceneSetting) {
    engine::log("CreditScene: no move to scene %d", static_cast<int>(type));
    return;
  }
  // Settings is recorded as the previous scene, not the credits, unlike the gacha and keyword
  // scenes, which record themselves.
  GameManager::getInstance()->setPreviousScene(kSceneSetting);
  GameManager::getInstance()->saveData();
  replaceSceneWith(type, false);
}
