/*
 * Creates the ball and takes it through a stage: it appears at the character's item, can be hidden
 * inside a cannon and leaves that cannon with a new body and an impulse. The ball is not stored
 * here; each step after the drop finds it through GameScene::getBall, so every new sprite is added
 * under kBallName. Cannon::Tap links the two cannon steps: enterCannon sets it and shoot looks for
 * it.
 */
#include "Game/BallLauncher.h"

#include "Game/GameScene.h"
#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/GimmickBody.h"
#include "Game/PEShapeCache.h"
#include "SceneBase/CsbUtil.h"
#include "Util/GameUtil.h"
#include "base/Log.h"
#include "physics/PhysicsBody.h"
#include "scene/Sprite.h"

const char* const BallLauncher::kBallName = "ball";

BallLauncher::BallLauncher(GameScene& scene) : scene(scene) {}

engine::PhysicsBody* BallLauncher::createBallBody(float mass, float moment) {
  PEShapeCache* shapes = PEShapeCache::getInstance();
  shapes->addBodysWithFile(GimmickBody::kBodyListFile);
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
  engine::PhysicsBody* body = createBallBody(scene.getSettings().ballMass, scene.getSettings().ballMoment);
  if (body) body->attachToNode(ball);
  return body;
}

// The ball becomes a child of the scene while "item" lies inside the character layout, so the
// item's anchor point is converted to world coordinates to get the start position.
void BallLauncher::initializeBall() {
  engine::Node* character = scene.getCharacterNode();
  engine::Node* item = character ? character->getChildByName("item") : nullptr;
  if (!item) {
    engine::log("BallLauncher: no character \"item\" node; no ball");
    return;
  }
  const std::string file = scene.getCharacterLayoutFile();
  CsbUtil::playCsbAnimation(file, character, "drop", false,
                            [file, character] { CsbUtil::playCsbAnimation(file, character, "drop_loop", true, nullptr); });
  // Picture folders count from zero: character 3 uses chara/chara_2/item.png.
  const std::string picture = engine::formatString("chara/chara_%d/item.png", scene.getCharacterId() - 1);
  engine::Sprite* ball = engine::Sprite::create(picture);
  ball->setPosition(item->getNodeToWorldTransform().apply(item->getAnchorPointInPoints()));
  scene.addChild(ball, kBallDepth, kBallName);
  attachBallBody(ball);
}

// A new sprite is visible and opaque, whatever hid the old one. Position and rotation are read
// before the old node is removed.
void BallLauncher::renewBall() {
  engine::Node* old = scene.getBall();
  if (!old) return;
  engine::Sprite* ball =
      engine::Sprite::create(engine::formatString("chara/chara_%d/item.png", scene.getCharacterId() - 1));
  ball->setPosition(old->getPosition());
  ball->setRotation(old->getRotation());
  old->removeFromParent();
  scene.addChild(ball, kBallDepth, kBallName);
  attachBallBody(ball);
}

// Leaving Cannon::Wait keeps later contacts from catching the ball again, since ContactRules
// checks for that state.
void BallLauncher::enterCannon(Cannon* cannon) {
  engine::Node* ball = scene.getBall();
  if (!ball || !cannon) return;
  cannon->setCannonState(Cannon::Tap);
  GameUtil::playSE("se_canon_enter");
  ball->setVisible(false);
  ball->setPosition(cannon->getPos());
  if (engine::PhysicsBody* body = ball->getPhysicsBody()) body->removeFromWorld();
  scene.activateButtonShoot();
}

bool BallLauncher::shoot() {
  for (GameObject* gimmick : scene.getGimmicks()) {
    auto* cannon = dynamic_cast<Cannon*>(gimmick);
    if (!cannon || cannon->getCannonState() != Cannon::Tap) continue;
    GameUtil::playSE("se_canon_fire");
    engine::Node* ball = scene.getBall();
    if (!ball) return false;
    ball->setVisible(true);
    // enterCannon took the old body out of the world, so a new one is attached before the impulse
    // is applied.
    if (engine::PhysicsBody* body = attachBallBody(ball)) body->applyImpulse(cannon->getShootingImpulse());
    cannon->setCannonState(Cannon::Shot);
  }
  return true;
}
