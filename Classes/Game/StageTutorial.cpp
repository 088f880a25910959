/*
 * Drives the tutorial overlays from the events of a play. The stage tutorial keeps no step of its
 * own and is judged anew from the progress and the stage on each call, while the cannon tutorial
 * is a state machine on cannonStep that touches, the drop, the cannon and the shot move forward.
 * Both share one panel and one hand, which are looked up by name on the layer. An event that does
 * not fit the current step leaves that step unchanged.
 */
#include "Game/StageTutorial.h"

#include "Game/PlayField.h"
#include "Manager/GameManager.h"
#include "SceneBase/SceneVane.h"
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

StageTutorial::StageTutorial(engine::Node* layer, const PlayField& field) : layer(layer), field(field) {}

bool StageTutorial::isInStageTutorial() const {
  return SceneVane::isTutorialStage() && field.stage().isTutorialStage();
}

engine::Node* StageTutorial::getLayer() const { return layer->getChildByName(kLayerName); }
engine::Node* StageTutorial::getHand() const { return layer->getChildByName(kHandName); }

int StageTutorial::countArrows() const {
  int count = 0;
  for (engine::Node* child : layer->getChildren()) count += child->getName() == kArrowName;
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
    // Progress and stage must match in the same row: while only step 2 is due, playing stage 1
    // shows nothing.
    if (!entry.due() || field.stageId != entry.stage) continue;
    showLayer(entry.file, entry.key);
    return;
  }
}

void StageTutorial::showLayer(const std::string& file, const std::string& key) {
  // Kept for hideLayer, which has to play "hide" from the file the panel was built from.
  layoutFile = file;
  if (engine::Node* old = getLayer()) old->removeFromParent();
  engine::Node* panel = GameManager::getInstance()->getNodeFromCachedCsbData(file);
  layer->addChild(panel, kOverlayDepth, kLayerName);
  CsbUtil::attachText(panel, "//label_description", wordOf(key));
  if (ScreenShape::isShort()) {
    CsbUtil::updateTargetPositionYBy(panel, "//node_contents", -kSlimContentsDrop);
  }
  CsbUtil::playCsbAnimation(file, panel, "show", false,
                            [file, panel] { CsbUtil::playCsbAnimation(file, panel, "loop", true, nullptr); });
}

void StageTutorial::hideLayer() {
  engine::Node* panel = getLayer();
  if (!panel) return;
  // Renamed at once, so that a new panel can come while this one fades out.
  panel->setName("");
  // The panel may be destroyed with its parent before "hide" ends; the lock then gives null and
  // nothing is removed.
  engine::WeakRef<engine::Node> weak(panel);
  CsbUtil::playCsbAnimation(layoutFile, panel, "hide", false, [weak] {
    if (engine::RefPtr<engine::Node> held = weak.lock()) held->removeFromParent();
  });
}

void StageTutorial::addHand() {
  engine::Node* drop = CsbUtil::findTarget(layer->getChildByName("navigation"), "//button_drop");
  engine::Node* hand = GameManager::getInstance()->getNodeFromCachedCsbData(kHandFile);
  hand->setRotation(270);
  // The button's anchor is taken to world coordinates and used as a position in layer, so the two
  // spaces have to coincide. Without a button the hand keeps its default position.
  if (drop) hand->setPosition(drop->getNodeToWorldTransform().apply(drop->getAnchorPointInPoints()));
  layer->addChild(hand, kOverlayDepth, kHandName);
  CsbUtil::playCsbAnimation(kHandFile, hand, "loop", true, nullptr);
}

void StageTutorial::setHandVisible(bool visible) {
  if (engine::Node* hand = getHand()) hand->setVisible(visible);
}

void StageTutorial::onCannonAdded(const engine::Vec2& at) {
  if (!SceneVane::isTutorialCannon()) return;
  // Only the first cannon opens the panel, as the step then leaves kOff; further cannons still get
  // their arrow.
  if (isAt(CannonStep::kOff)) {
    cannonStep = CannonStep::kPanel;
    showLayer(kCannonFile, "tutorial_cannon");
  }
  engine::Node* arrow = GameManager::getInstance()->getNodeFromCachedCsbData(kArrowFile);
  arrow->setPosition(at);
  if (at.y < kArrowFlipBelowY) arrow->setRotation(180);
  engine::log("pos.y: %f", at.y);
  layer->addChild(arrow, kOverlayDepth, kArrowName);
  CsbUtil::playCsbAnimation(kArrowFile, arrow, "loop", true, nullptr);
}

void StageTutorial::onTouchBegan() {
  if (isInStageTutorial()) hideLayer();
  switch (cannonStep) {
    case CannonStep::kPanel:
      cannonStep = CannonStep::kPanelDismissed;
      hideLayer();
      break;
    case CannonStep::kPanelDismissed:
      cannonStep = CannonStep::kDrawing;
      break;
    case CannonStep::kShootPanel:
      cannonStep = CannonStep::kHandAtShoot;
      // Shows again the hand that onDrop hid; no second one is created.
      setHandVisible(true);
      hideLayer();
      break;
    default:
      break;
  }
}

// A hidden hand still counts as present, so once added it is not added again. The travel must
// exceed 1, which keeps a plain tap from passing as a stroke.
bool StageTutorial::handMayAppear(float travel) const {
  return field.playState == PlayField::kPlayDrawing && !getHand() && travel > kMinTravel;
}

void StageTutorial::onTouchEnded(float travel) {
  if (isInStageTutorial() && handMayAppear(travel)) addHand();
  // kPanelDismissed counts too, because the touch that dismissed the panel may itself draw the
  // stroke. If the line above has just added the hand, handMayAppear is now false and the cannon
  // step stays where it is.
  if ((isAt(CannonStep::kPanelDismissed) || isAt(CannonStep::kDrawing)) && handMayAppear(travel)) {
    cannonStep = CannonStep::kHandAtDrop;
    for (engine::Node* child : layer->getChildren()) {
      if (child->getName() == kArrowName) child->setVisible(false);
    }
    addHand();
  }
}

void StageTutorial::onDrop() {
  if (isInStageTutorial()) {
    setHandVisible(false);
    hideLayer();  // else it would stay over the result popup when the first tap is the drop
  }
  // A drop before the hand has appeared does not advance the step, so onBallEnteredCannon will not
  // open the shoot panel either.
  if (isAt(CannonStep::kHandAtDrop) && getHand()) {
    cannonStep = CannonStep::kDropped;
    setHandVisible(false);
  }
}

void StageTutorial::onBallEnteredCannon() {
  if (!isAt(CannonStep::kDropped)) return;
  cannonStep = CannonStep::kShootPanel;
  showLayer(kCannonFile, "tutorial_cannon_shoot");
}

void StageTutorial::onShoot() {
  // The step is reached only by a touch that closes the shoot panel, so a shot before that changes
  // nothing.
  if (isAt(CannonStep::kHandAtShoot) && getHand()) {
    cannonStep = CannonStep::kShot;
    setHandVisible(false);
  }
}
