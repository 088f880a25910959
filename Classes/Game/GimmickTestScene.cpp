/*
 * Sets up a physics scene in which gimmicks from a tile map run beside a bouncing ball.
 * createScene prepares the stage and the physics world before it builds the node; init then adds
 * background, gimmicks, walls and ball, and schedules the frame step. That step advances the
 * gimmicks and passes their impulses to the ball. Gimmicks, walls and ball share one coordinate
 * system, with the field's bottom edge at GameObject::fieldBaseY().
 */
#include "Game/GimmickTestScene.h"

#include "Game/BallLauncher.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/ObjectState.h"
#include "Game/StageBounds.h"
#include "Manager/GameManager.h"
#include "base/Log.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "tilemap/TMXTiledMap.h"

namespace {

constexpr float kFieldHeight = StageBounds::kFieldHeight;
constexpr float kGameSpeed = 6;
const engine::Vec2 kGravity(0, -50);
const engine::Vec2 kBallStart(480, 700);  // field coordinates
const engine::Vec2 kBallVelocity(120, 0);
constexpr float kBallMass = 10;
constexpr float kBallMoment = 100;
constexpr int kGimmickDepth = 4;
constexpr int kBallDepth = 5;

}  // namespace

const char* const GimmickTestScene::kMapFile = "game_res/tiled/gimmick_test.tmx";
const char* const GimmickTestScene::kRegistryName = "gimmicks";

engine::Scene* GimmickTestScene::createScene() {
  // Blocks take the wall colour of the current stage; without one they would be drawn black.
  GameManager* model = GameManager::getInstance();
  // Id 0 counts as no stage; a stage already chosen is kept. This has to come before create(),
  // because the blocks read the wall colour while they are being built.
  if (model->getCurrentStage().id == 0) model->setCurrentStage(CurrentStage{StageType::kEvent, 1});
  engine::Scene* scene = engine::Scene::create();
  engine::PhysicsWorld* world = engine::PhysicsWorld::addToScene(scene);
  world->setGravity(kGravity);
  world->setSpeed(kGameSpeed);
  scene->addChild(create());
  return scene;
}

GimmickTestScene* GimmickTestScene::create() { return engine::createRef<GimmickTestScene>(); }

bool GimmickTestScene::init() {
  addBackground();
  addGimmicks();
  addFieldWalls();
  addBall();
  scheduleUpdate();
  return true;
}

void GimmickTestScene::addBackground() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  addChild(engine::LayerColor::create(engine::Color4B(234, 246, 255, 255), visible.width, visible.height), 0);
  addChild(engine::LayerColor::create(engine::Color4B(197, 217, 255, 255), visible.width, kFieldHeight), 0);
  // back() is the field band added just above, so another addChild between the two lines would
  // shift the wrong layer.
  getChildren().back()->setPosition(0, GameObject::fieldBaseY());
}

void GimmickTestScene::addGimmicks() {
  // The RefPtr holds the map while the loop walks an object group that belongs to it. A map that
  // fails to load gives a null group too, so both failures end in the same log line and a stage
  // without gimmicks.
  engine::RefPtr<engine::TMXTiledMap> map(engine::TMXTiledMap::create(kMapFile));
  const engine::TMXObjectGroup* objects = map ? map->getObjectGroup("objectLayer") : nullptr;
  if (!objects) {
    engine::log("GimmickTestScene: no \"objectLayer\" in %s", kMapFile);
    return;
  }
  for (const engine::Value& object : objects->getObjects()) {
    ObjectState state;
    GameObject* gimmick = state.getObjectByState(object.asValueMap());
    if (!gimmick) continue;
    addChild(gimmick, kGimmickDepth);
    gimmicks.push_back(gimmick);
  }
}

// A closed box around the field keeps the ball in play.
void GimmickTestScene::addFieldWalls() {
  const float width = engine::Director::getInstance()->getVisibleSize().width;
  const float base = GameObject::fieldBaseY();
  const engine::Vec2 corners[] = {{0, base}, {width, base}, {width, base + kFieldHeight}, {0, base + kFieldHeight}};
  engine::Node* walls = engine::Node::create();
  // The first corner is repeated at the end because an edge chain does not close itself: four
  // sides need five points. The node stays at the origin, so the corners serve directly as
  // positions in this scene.
  engine::PhysicsBody* body = engine::PhysicsBody::createEdgeChain(
      {corners[0], corners[1], corners[2], corners[3], corners[0]}, engine::PhysicsMaterial(0.1f, 0.9f, 0.2f), 8);
  body->setDynamic(false);
  body->attachToNode(walls);
  addChild(walls, 2);
}

void GimmickTestScene::addBall() {
  engine::Sprite* sprite = engine::Sprite::create("chara/chara_0/item.png");
  sprite->setName("ball");
  sprite->setPosition(kBallStart + engine::Vec2(0, GameObject::fieldBaseY()));
  // Without a body the sprite is still added and shown; update() then steps the gimmicks and
  // returns before the impulses.
  if (engine::PhysicsBody* body = BallLauncher::createBallBody(kBallMass, kBallMoment)) {
    body->setVelocity(kBallVelocity);
    body->attachToNode(sprite);
  }
  addChild(sprite, kBallDepth);
  ball = sprite;
}

void GimmickTestScene::update(float dt) {
  // Passing true for ballReleased lets gimmicks with the gameStart trigger run from the first
  // frame.
  for (GameObject* gimmick : gimmicks) gimmick->proceedStep(dt, true, engine::Vec2::ZERO);
  engine::PhysicsBody* body = ball ? ball->getPhysicsBody() : nullptr;
  if (!body) return;
  // A second loop, so that every gimmick has made this frame's step before the first impulse is
  // asked for.
  for (GameObject* gimmick : gimmicks) {
    if (gimmick->canApplyImpulse()) body->applyImpulse(gimmick->getBallImpulse(dt, ball->getPosition()));
  }
}
