/*
 * Lays a text dialog over the scene and, when the popup has a gacha block, a looping hand that
 * points at it. The target is found in world coordinates, because the popup's nodes and the hand
 * have different parents.
 */
#include "Game/Outcome/GachaResultTutorial.h"

#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SceneVane.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace {
constexpr int kOverlayDepth = 9;
constexpr float kHandRotation = 270.f;

std::string wordOf(const char* key) {
  const auto& words = GameManager::getInstance()->words;
  auto found = words.find(key);
  return found == words.end() ? std::string() : found->second;
}

// Where the hand points: the gacha block, or the top middle of its button when it has one.
bool handTarget(engine::Node* popup, engine::Vec2* world) {
  engine::Node* gacha = CsbUtil::findTarget(popup, "//gacha");
  // The fallback below converts the block's position through its parent, so a block without one
  // gives no target.
  if (!gacha || !gacha->getParent()) return false;
  if (engine::Node* button = CsbUtil::findTarget(gacha, "//button_gacha")) {
    *world = button->convertToWorldSpace(button->getAnchorPointInPoints());
    // With a centred anchor, half the height up is the top edge: 40 for a button 80 high.
    world->y += button->getContentSize().height / 2;
    return true;
  }
  *world = gacha->getParent()->convertToWorldSpace(gacha->getPosition());
  return true;
}
}  // namespace

void GachaResultTutorial::show(SceneVane* scene, engine::Node* popup) {
  GameManager* model = GameManager::getInstance();
  engine::Node* dialog = model->getNodeFromCachedCsbData(kDialogLayout);
  dialog->setPosition(0, engine::Director::getInstance()->getVisibleSize().height);
  CsbUtil::attachText(dialog, "//label_description", wordOf(kTextKey));
  scene->addChild(dialog, kOverlayDepth, kDialogName);

  engine::Vec2 target;
  // The dialog is already in place here, so a missing target costs only the hand.
  if (!handTarget(popup, &target)) return;
  engine::Node* hand = model->getNodeFromCachedCsbData(kHandLayout);
  hand->setRotation(kHandRotation);
  hand->setPosition(scene->convertToNodeSpace(target));
  scene->addChild(hand, kOverlayDepth, kHandName);
  CsbUtil::playCsbAnimation(kHandLayout, hand, "loop", true, nullptr);
}
