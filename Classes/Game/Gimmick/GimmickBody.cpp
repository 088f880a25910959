/*
 * Gives gimmick nodes their static physics bodies, either a named shape from the body list or a
 * plain box, and takes them out of the world again.
 */
#include "Game/Gimmick/GimmickBody.h"

#include "Game/PEShapeCache.h"
#include "base/Log.h"
#include "physics/PhysicsBody.h"
#include "scene/Node.h"

const char* const GimmickBody::kBodyListFile = "game_res/physics/tavisu.plist";

bool GimmickBody::attachListBody(engine::Node* node, const std::string& bodyName, float mass, const std::string& kind) {
  PEShapeCache* cache = PEShapeCache::getInstance();
  cache->addBodysWithFileOnce(kBodyListFile);
  engine::PhysicsBody* body = cache->getPhysicsBodyByName(bodyName);
  // An unknown name is logged and reported as false, and the node stays usable as a picture that
  // nothing collides with.
  if (!body) {
    engine::log("Gimmick %s: no body \"%s\" in %s; placed without a body", kind.c_str(), bodyName.c_str(),
                kBodyListFile);
    return false;
  }
  body->setDynamic(false);
  body->setRotationEnable(true);
  body->setMass(mass);
  body->setContactTestBitmask(1);
  // Shapes are taken in the node's orientation at attach time; turn them with the picture.
  body->setRotationOffset(node->getRotation());
  body->attachToNode(node);
  return true;
}

void GimmickBody::attachBox(engine::Node* node, const engine::Size& size) {
  engine::PhysicsBody* body = engine::PhysicsBody::createBox(size);
  if (!body) return;
  body->setDynamic(false);
  body->attachToNode(node);
}

void GimmickBody::removeFromWorld(engine::Node* node) {
  // A node without a body is left as it is, so gimmicks whose body was never found can still be
  // hit or collected.
  if (engine::PhysicsBody* body = node->getPhysicsBody()) body->removeFromWorld();
}
