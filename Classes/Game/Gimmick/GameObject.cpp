/*
 * Holds the shared steps from which the gimmick kinds are assembled: placement on the tile grid,
 * reading the common map keys, building the visible node, its body and animations, and actions
 * stepped by hand. A kind sets its footprint and reads its keys first, because the placed position
 * is computed from both, and then builds objectNode, which the body, child and animation helpers
 * work on.
 */
#include "Game/Gimmick/GameObject.h"

#include "Game/Gimmick/EnemyFace.h"
#include "Game/Gimmick/GimmickBody.h"
#include "Game/Gimmick/GimmickLayout.h"
#include "Game/Gimmick/GimmickProperties.h"
#include "SceneBase/ScreenShape.h"
#include "actions/Action.h"
#include "actions/CompositeActions.h"
#include "actions/IntervalActions.h"
#include "scene/Director.h"

const char* const GameObject::kObjectNodeName = "enemy";

float GameObject::fieldBaseY() { return ScreenShape::isShort() ? 227.0f : 360.0f; }

engine::Rect GameObject::sceneRectOf(const engine::Rect& fieldRect) {
  return engine::Rect(fieldRect.origin.x, fieldRect.origin.y + fieldBaseY(), fieldRect.size.width,
                      fieldRect.size.height);
}

engine::Vec2 GameObject::footprintOffset(float w, float h) {
  // Two tiles give no shift, one tile gives +16 and five tiles give -48.
  return engine::Vec2((1 - w / 2) * kTileSize, (1 - h / 2) * kTileSize);
}

engine::Vec2 GameObject::placeFootprint(float x, float y, float w, float h) {
  return engine::Vec2(x, y + fieldBaseY()) + footprintOffset(w, h);
}

void GameObject::setPause(bool pause) {
  for (engine::Node* node : {objectNode, auxiliaryNode}) {
    if (!node) continue;
    if (pause) {
      node->pause();
    } else {
      node->resume();
    }
  }
}

void GameObject::setKind(GameObjectType type, bool impulse, int width, int height) {
  gameObjectType = type;
  applyImpulse = impulse;
  tileWidth = width;
  tileHeight = height;
}

void GameObject::readCommonKeys(const GimmickProperties& properties) {
  float ignored = 0;
  for (const char* key : {"radius", "density", "restitution", "friction"}) properties.readFloat(key, ignored);
  properties.readPositiveFloat("mass", mass);
  // The warning here is for an absent key only; one that is present but cannot be read does not
  // get it.
  if (!properties.readInt("x", mapX) && !properties.has("x")) properties.warn("\"x\" is missing");
  if (!properties.readInt("y", mapY) && !properties.has("y")) properties.warn("\"y\" is missing");
}

engine::Vec2 GameObject::placedPosition() const {
  // With x 64, y 100, a 5 by 5 footprint and a field base of 360, this gives (16, 412).
  return placeFootprint(static_cast<float>(mapX), static_cast<float>(mapY), static_cast<float>(tileWidth),
                        static_cast<float>(tileHeight));
}

void GameObject::buildObjectNode(const std::string& layoutFile, const engine::Vec2& position, const std::string& kind) {
  objectNode = GimmickLayout::instantiate(layoutFile);
  objectNode->setPosition(position);
  objectNode->setName(kObjectNodeName);
}

void GameObject::attachListBody(const std::string& bodyName, const std::string& kind) {
  GimmickBody::attachListBody(objectNode, bodyName, mass, kind);
}

void GameObject::addObjectNode(int depth) { addChild(objectNode, depth); }

void GameObject::playLoop(const std::string& layoutFile, const std::string& animation) {
  GimmickLayout::play(layoutFile, objectNode, animation, true);
}

void GameObject::removeBodyAndPlay(const std::string& layoutFile, const std::string& animation) {
  if (!objectNode) return;
  GimmickBody::removeFromWorld(objectNode);
  GimmickLayout::play(layoutFile, objectNode, animation, false);
}

void GameObject::buildEnemy(const engine::Vec2& position, const std::string& kind) {
  // The node gets its position before the body is attached, and both are ready before it joins the
  // gimmick as a child.
  buildObjectNode(EnemyFace::kLayout, position, kind);
  attachListBody("enemy_0", kind);
  addObjectNode(0);
  playLoop(EnemyFace::kLayout, "wait");
  EnemyFace::chooseFaceText(objectNode);
  EnemyFace::applyFirstFrame(objectNode);
}

void GameObject::takeEnemyHit() {
  removeBodyAndPlay(EnemyFace::kLayout, "damage");
  // Set at once, without waiting for the "damage" animation to end, so isCollided is true as soon
  // as the hit is handled.
  collided = true;
}

engine::RefPtr<engine::Action> GameObject::bindSteppedAction(engine::Action* action, engine::Node* target) {
  // The action is started directly on the target and not run by the node, so this reference is
  // what keeps it alive between steps.
  engine::RefPtr<engine::Action> kept(action);
  action->startWithTarget(target);
  action->step(0);
  return kept;
}

engine::RefPtr<engine::Action> GameObject::bindSpin(engine::Node* target, float degreesPerSecond) {
  // One turn lasts a second and repeats, so at 90 degrees per second half a second of stepped time
  // turns the target by 45 degrees.
  return bindSteppedAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, degreesPerSecond)), target);
}
