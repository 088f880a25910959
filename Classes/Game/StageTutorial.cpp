#include "Game/StageTutorial.h"

#include "Game/GameScene.h"
#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/ScreenShape.h"
#include "base/Log.h"
#include "scene/Director.h"

namespace {

const char* const kLayerName = "tutorialLayer";
const char* const kHandName = "tutorialHand";
const char* const kArrowName = "tutorialArrow";
const char* const kHandFile = "tutorial_hand.csb";
const char* const kArrowFile = "tutorial_arrow.csb";
const char* const kCannonFile = "tutorial_dialog.csb";

std::string wordOf(const std::string& key) {
  const auto& words = GameManager::getInstance()->words;
  auto found = words.find(key);
  return found == words.end() ? "" : found->second;
}

}  // namespace

StageTutorial::StageTutorial(GameScene& scene) : scene(scene) {}

bool StageTutorial::isInStageTutorial() const { return SceneVane::isTutorialStage() && scene.isInTutorialStage(); }

engine::Node* StageTutorial::getLayer() const { return scene.getChildByName(kLayerName); }
engine::Node* StageTutorial::getHand() const { return scene.getChildByName(kHandName); }

int StageTutorial::countArrows() const {
  int count = 0;
  for (engine::Node* child : scene.getChildren()) count += child->getName() == kArrowName;
  return count;
}

void StageTutorial::showStageTutorial() {
  if (!isInStageTutorial()) return;
  static const struct {
    bool (*due)();
    int stage;
    const char* file;
    const char* key;
  } kStages[] = {{&SceneVane::isTutorialStage1, 1, "tutorial_0.csb", "tutorial_stage1"},
                 {&SceneVane::isTutorialStage2, 2, "tutorial_1.csb", "tutorial_stage2"},
                 {&SceneVane::isTutorialStage3, 3, "tutorial_2.csb", "tutorial_stage3"}};
  for (const auto& entry : kStages) {
    if (!entry.due() || scene.getStageId() != entry.stage) continue;
    showLayer(entry.file, entry.key);
    return;
  }
}

void StageTutorial::showLayer(const std::string& file, const std::string& key) {
  scene.tutorialLayoutFile = file;
  if (engine::Node* old = getLayer()) old->removeFromParent();
  engine::Node* layer = GameManager::getInstance()->getNodeFromCachedCsbData(file);
  scene.addChild(layer, kOverlayDepth, kLayerName);
  CsbUtil::attachText(layer, "//label_description", wordOf(key));
  if (ScreenShape::isShort()) {
    CsbUtil::updateTargetPositionYBy(layer, "//node_contents", -kSlimContentsDrop);
  }
  CsbUtil::playCsbAnimation(file, layer, "show", false,
                            [file, layer] { CsbUtil::playCsbAnimation(file, layer, "loop", true, nullptr); });
}

void StageTutorial::hideLayer() {
  engine::Node* layer = getLayer();
  if (!layer) return;
  // Renamed at once, so that a new panel can come while this one fades out.
  layer->setName("");
  engine::WeakRef<engine::Node> weak(layer);
  CsbUtil::playCsbAnimation(scene.tutorialLayoutFile, layer, "hide", false, [weak] {
    if (engine::RefPtr<engine::Node> held = weak.lock()) held->removeFromParent();
  });
}

void StageTutorial::addHand() {
  engine::Node* drop = CsbUtil::findTarget(scene.getNavigation(), "//button_drop");
  engine::Node* hand = GameManager::getInstance()->getNodeFromCachedCsbData(kHandFile);
  hand->setRotation(270);
  if (drop) hand->setPosition(drop->getNodeToWorldTransform().apply(drop->getAnchorPointInPoints()));
  scene.addChild(hand, kOverlayDepth, kHandName);
  CsbUtil::playCsbAnimation(kHandFile, hand, "loop", true, nullptr);
}

void StageTutorial::setHandVisible(bool visible) {
  if (engine::Node* hand = getHand()) hand->setVisible(visible);
}

void StageTutorial::onCannonAdded(const engine::Vec2& at) {
  if (!SceneVane::isTutorialCannon()) return;
  if (!scene.cannonTutorialActive && scene.cannonTutorialStep == 0) {
    scene.cannonTutorialActive = true;
    scene.cannonTutorialStep = 1;
    showLayer(kCannonFile, "tutorial_cannon");
  }
  engine::Node* arrow = GameManager::getInstance()->getNodeFromCachedCsbData(kArrowFile);
  arrow->setPosition(at);
  if (at.y < kArrowFlipBelowY) arrow->setRotation(180);
  engine::log("pos.y: %f", at.y);
  scene.addChild(arrow, kOverlayDepth, kArrowName);
  CsbUtil::playCsbAnimation(kArrowFile, arrow, "loop", true, nullptr);
}

void StageTutorial::onTouchBegan() {
  if (isInStageTutorial()) hideLayer();
  if (!scene.cannonTutorialActive) return;
  switch (scene.cannonTutorialStep) {
    case 1:
      scene.cannonTutorialStep = 2;
      hideLayer();
      break;
    case 2:
      scene.cannonTutorialStep = 3;
      break;
    case 6:
      scene.cannonTutorialStep = 7;
      setHandVisible(true);
      hideLayer();
      break;
    default:
      break;
  }
}

bool StageTutorial::handMayAppear(float travel) const {
  return scene.getPlayState() == GameScene::kPlayDrawing && !getHand() && travel > kMinTravel;
}

void StageTutorial::onTouchEnded(float travel) {
  if (isInStageTutorial() && handMayAppear(travel)) addHand();
  if (!scene.cannonTutorialActive) return;
  const int step = scene.cannonTutorialStep;
  if ((step == 2 || step == 3) && handMayAppear(travel)) {
    scene.cannonTutorialStep = 4;
    for (engine::Node* child : scene.getChildren()) {
      if (child->getName() == kArrowName) child->setVisible(false);
    }
    addHand();
  }
}

void StageTutorial::onDrop() {
  if (isInStageTutorial()) setHandVisible(false);
  if (scene.cannonTutorialActive && scene.cannonTutorialStep == 4 && getHand()) {
    scene.cannonTutorialStep = 5;
    setHandVisible(false);
  }
}

void StageTutorial::onBallEnteredCannon() {
  if (!scene.cannonTutorialActive || scene.cannonTutorialStep != 5) return;
  scene.cannonTutorialStep = 6;
  showLayer(kCannonFile, "tutorial_cannon_shoot");
}

void StageTutorial::onShoot() {
  if (scene.cannonTutorialActive && scene.cannonTutorialStep == 7 && getHand()) {
    scene.cannonTutorialStep = 8;
    setHandVisible(false);
  }
}
