#include "Game/BallLauncher.h"

#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/GimmickBody.h"
#include "Game/PEShapeCache.h"
#include "Game/PlaySettings.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SoundManager.h"
#include "base/Log.h"
#include "particles/ParticleSystem.h"
#include "physics/PhysicsBody.h"
#include "scene/Sprite.h"

const char* const BallLauncher::kBreakParticle = "game_res/particle/item_break_particle.plist";

BallLauncher::BallLauncher(engine::Node* layer, const PlaySettings& settings, int characterId)
    : layer(layer), settings(settings), characterId(characterId) {}

engine::Node* BallLauncher::ball() const { return layer->getChildByName(kBallName); }

std::string BallLauncher::itemPicture() const { return PlayField::itemPicture(characterId); }

engine::PhysicsBody* BallLauncher::createBallBody(float mass, float moment) {
  PEShapeCache* shapes = PEShapeCache::getInstance();
  shapes->addBodysWithFileOnce(GimmickBody::kBodyListFile);
  engine::PhysicsBody* body = shapes->getPhysicsBodyByName("item");
  if (!body) return nullptr;
  body->setDynamic(true);
  body->setRotationEnable(true);
  body->setMass(mass);
  body->setContactTestBitmask(1);
  body->setMoment(moment);
  return body;
}

engine::PhysicsBody* BallLauncher::attachBallBody(engine::Node* ball) const {
  engine::PhysicsBody* body = createBallBody(settings.ballMass, settings.ballMoment);
  if (body) body->attachToNode(ball);
  return body;
}

void BallLauncher::initializeBall(engine::Node* character) {
  engine::Node* item = character ? character->getChildByName("item") : nullptr;
  if (!item) {
    engine::log("BallLauncher: no character \"item\" node; no ball");
    return;
  }
  const std::string file = PlayField::characterLayoutFile(characterId);
  CsbUtil::playCsbAnimation(file, character, "drop", false, [file, character] {
    CsbUtil::playCsbAnimation(file, character, "drop_loop", true, nullptr);
  });
  engine::Sprite* ball = engine::Sprite::create(itemPicture());
  ball->setPosition(item->getNodeToWorldTransform().apply(item->getAnchorPointInPoints()));
  layer->addChild(ball, kBallDepth, kBallName);
  attachBallBody(ball);
}

void BallLauncher::renewBall() {
  engine::Node* old = ball();
  if (!old) return;
  engine::Sprite* fresh = engine::Sprite::create(itemPicture());
  fresh->setPosition(old->getPosition());
  fresh->setRotation(old->getRotation());
  old->removeFromParent();
  layer->addChild(fresh, kBallDepth, kBallName);
  attachBallBody(fresh);
}

bool BallLauncher::enterCannon(Cannon* cannon) {
  engine::Node* held = ball();
  if (!held || !cannon || cannon->getCannonState() != Cannon::Wait) return false;
  cannon->setCannonState(Cannon::Tap);
  SoundManager::playSE("se_canon_enter");
  held->setVisible(false);
  held->setPosition(cannon->getPos());
  if (engine::PhysicsBody* body = held->getPhysicsBody()) body->removeFromWorld();
  return true;
}

bool BallLauncher::shoot(const std::vector<GameObject*>& gimmicks) {
  for (GameObject* gimmick : gimmicks) {
    auto* cannon = dynamic_cast<Cannon*>(gimmick);
    if (!cannon || cannon->getCannonState() != Cannon::Tap) continue;
    SoundManager::playSE("se_canon_fire");
    engine::Node* shot = ball();
    if (!shot) return false;
    shot->setVisible(true);
    if (engine::PhysicsBody* body = attachBallBody(shot)) body->applyImpulse(cannon->getShootingImpulse());
    cannon->setCannonState(Cannon::Shot);
  }
  return true;
}

float BallLauncher::breakBall(engine::Node* broken) {
  SoundManager::playSE("se_die");
  broken->setOpacity(0);
  if (engine::PhysicsBody* body = broken->getPhysicsBody()) body->removeFromWorld();
  engine::ParticleSystem* effect = engine::ParticleSystem::create(kBreakParticle);
  if (!effect) return 0;
  effect->setPosition(broken->getPosition());
  effect->setAutoRemoveOnFinish(true);
  layer->addChild(effect, kParticleDepth);
  return effect->getDuration() > 0 ? effect->getDuration() : 0;
}
