/*
 * Turns a beginning contact into a verdict without changing the play. The nodes behind the two
 * shapes become parties by their names, then one static rule picks the outcome kind and another
 * whether the physics world processes the contact. The gimmick list is held by reference, so it
 * must outlive this object, and gimmicks added after construction are seen too.
 */
#include "Game/ContactRules.h"

#include "Game/Gimmick/GameObject.h"
#include "Game/PlayField.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsShape.h"

namespace {

engine::Node* nodeOf(engine::PhysicsShape* shape) {
  engine::PhysicsBody* body = shape ? shape->getBody() : nullptr;
  return body ? body->getNode() : nullptr;
}

bool isDeadly(int type) {
  return type == GameObject::kBlackHole || type == GameObject::kMovingNeedle || type == GameObject::kNeedle;
}

bool isEnemy(int type) { return type == GameObject::kFlying || type == GameObject::kMoving; }

}  // namespace

ContactRules::ContactRules(const std::vector<GameObject*>& gimmicks) : gimmicks(gimmicks) {}

ContactRules::Party ContactRules::partyOf(engine::Node* node) {
  Party party;
  const std::string& name = node->getName();
  if (name == GameObject::kObjectNodeName) {
    party.role = Party::kGimmick;
    // The named node hangs under its GameObject, so the type comes from the parent; under another
    // parent it stays -1.
    if (auto* gimmick = dynamic_cast<GameObject*>(node->getParent())) party.gimmickType = gimmick->getGameObjectType();
  } else if (name == PlayField::kBallName) {
    party.role = Party::kBall;
  } else if (name == "ceiling") {
    party.role = Party::kCeiling;
  }
  return party;
}

ContactOutcome::Kind ContactRules::kindOf(const Party& a, const Party& b, bool othersHit) {
  const Party* gimmick = a.role == Party::kGimmick ? &a : b.role == Party::kGimmick ? &b : nullptr;
  if (!gimmick) return ContactOutcome::kPass;
  const bool ball = (gimmick == &a ? b : a).role == Party::kBall;
  const int type = gimmick->gimmickType;
  // With a needle as `a` and an enemy as `b`, the needle decides: it did not meet the ball, so the
  // result is kPass and the enemy is not hit.
  if (isDeadly(type) && ball) return ContactOutcome::kBallDies;
  if (isEnemy(type)) return othersHit ? ContactOutcome::kStageWon : ContactOutcome::kEnemyHit;
  if (type == GameObject::kCannon && ball) return ContactOutcome::kCannonCatch;
  return ContactOutcome::kPass;
}

bool ContactRules::processes(const Party& a, const Party& b, float normalY) {
  const bool ceiling = a.role == Party::kCeiling || b.role == Party::kCeiling;
  return !ceiling || normalY > 0;
}

bool ContactRules::othersHit(const GameObject* enemy) const {
  for (GameObject* gimmick : gimmicks) {
    // The touched enemy is left out, so a lone enemy wins the stage on its first touch. With two,
    // the other must already be collided.
    if (gimmick != enemy && isEnemy(gimmick->getGameObjectType()) && !gimmick->isCollided()) return false;
  }
  return true;
}

ContactOutcome ContactRules::judge(engine::PhysicsContact& contact) const {
  ContactOutcome outcome;
  engine::Node* a = nodeOf(contact.getShapeA());
  engine::Node* b = nodeOf(contact.getShapeB());
  // A side without a node gives the default outcome: nothing happens and the contact is processed.
  if (!a || !b) return outcome;
  const Party first = partyOf(a), second = partyOf(b);
  engine::Node* gimmickNode = first.role == Party::kGimmick ? a : second.role == Party::kGimmick ? b : nullptr;
  auto* gimmick = gimmickNode ? dynamic_cast<GameObject*>(gimmickNode->getParent()) : nullptr;
  // Only an enemy's hit asks whether the others are down.
  const bool enemy = gimmick && isEnemy(gimmick->getGameObjectType());
  outcome.kind = kindOf(first, second, enemy && othersHit(gimmick));
  outcome.process = processes(first, second, contact.getNormal().y);
  outcome.gimmick = gimmick;
  if (gimmickNode) outcome.ball = gimmickNode == a ? b : a;
  if (outcome.kind != ContactOutcome::kBallDies && outcome.kind != ContactOutcome::kCannonCatch) outcome.ball = nullptr;
  return outcome;
}
