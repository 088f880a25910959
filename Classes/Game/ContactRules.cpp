/*
 * Turns the start of a physics contact into game events and tells the physics world whether to
 * process the collision. onContactBegin sorts the two nodes by name into gimmick part, ball and
 * ceiling, then acts on the gimmick's type. The outcomes that end a stage, a dead ball or the last
 * enemy hit, go through GameScene::finishPlay, so only the first of them opens a popup.
 */
#include "Game/ContactRules.h"

#include "Game/BallLauncher.h"
#include "Game/GameScene.h"
#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/StageTutorial.h"
#include "Util/GameUtil.h"
#include "actions/CompositeActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "particles/ParticleSystem.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsShape.h"

namespace {

engine::Node* nodeOf(engine::PhysicsShape* shape) {
  engine::PhysicsBody* body = shape ? shape->getBody() : nullptr;
  return body ? body->getNode() : nullptr;
}

bool isNamed(engine::Node* node, const char* name) { return node->getName() == name; }

bool isDeadly(int type) {
  return type == GameObject::kBlackHole || type == GameObject::kMovingNeedle || type == GameObject::kNeedle;
}

}  // namespace

const char* const ContactRules::kBreakParticle = "game_res/particle/item_break_particle.plist";

ContactRules::ContactRules(GameScene& scene) : scene(scene) {}

bool ContactRules::onContactBegin(engine::PhysicsContact& contact) {
  engine::Node* a = nodeOf(contact.getShapeA());
  engine::Node* b = nodeOf(contact.getShapeB());
  if (!a || !b) return true;
  engine::Node* enemy = isNamed(a, GameObject::kObjectNodeName) ? a : isNamed(b, GameObject::kObjectNodeName) ? b : nullptr;
  engine::Node* other = enemy == a ? b : a;
  engine::Node* ball = enemy && isNamed(other, BallLauncher::kBallName) ? other : nullptr;
  engine::Node* ceiling = isNamed(a, "ceiling") ? a : isNamed(b, "ceiling") ? b : nullptr;
  if (!enemy && !ceiling) return true;

  // The named node is a child of its gimmick, so the type is read from the parent.
  auto* gimmick = enemy ? dynamic_cast<GameObject*>(enemy->getParent()) : nullptr;
  if (gimmick) {
    const int type = gimmick->getGameObjectType();
    if (isDeadly(type) && ball) {
      killBall(ball);
    } else if (type == GameObject::kFlying || type == GameObject::kMoving) {
      hitEnemy(gimmick);
    } else if (type == GameObject::kCannon && ball) {
      auto* cannon = static_cast<Cannon*>(gimmick);
      // Only a waiting cannon catches the ball, but the tutorial is told of every contact between
      // ball and cannon.
      if (cannon->getCannonState() == Cannon::Wait) scene.getBallLauncher().enterCannon(cannon);
      scene.getTutorial().onBallEnteredCannon();
    }
  }
  // The ceiling is judged by the contact normal: (0, 1) gives a collision, (0, -1) lets the body
  // pass. Gimmick effects above have already happened either way.
  return !ceiling || contact.getNormal().y > 0;
}

void ContactRules::killBall(engine::Node* ball) {
  GameUtil::playSE("se_die");
  ball->setOpacity(0);
  if (engine::PhysicsBody* body = ball->getPhysicsBody()) body->removeFromWorld();
  engine::ParticleSystem* effect = engine::ParticleSystem::create(kBreakParticle);
  // Stays 0 when the effect is missing or reports no positive duration, so the popup then comes
  // without a delay.
  float duration = 0;
  if (effect) {
    effect->setPosition(ball->getPosition());
    effect->setAutoRemoveOnFinish(true);
    scene.addChild(effect, kParticleDepth);
    duration = effect->getDuration() > 0 ? effect->getDuration() : 0;
  }
  // When the play has already ended, the ball still vanishes with its effect but no failure popup
  // follows.
  if (!scene.finishPlay()) return;
  // Bound to the scene: the popup never comes to a scene that is gone.
  scene.runAction(engine::Sequence::create(
      {engine::DelayTime::create(duration), engine::CallFunc::create([this] { scene.showFailedPopup(); })}));
}

void ContactRules::hitEnemy(GameObject* enemy) {
  enemy->playDamageAnimation();
  GameUtil::playSE("se_hit");
  if (scene.isGameSuccess() && scene.finishPlay()) scene.showSuccessPopup();
}
