#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/ObjectState.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "tilemap/TMXTiledMap.h"

namespace {

// Polygon objects become walls the way the play scene builds them: points (x, -y) around the
// object's position, one static body each, stepped with a ball. No map may trip the library.
void buildWalls(const engine::TMXTiledMap& map) {
  engine::PhysicsWorld world;
  world.setGravity(engine::Vec2(0, -50));
  int walls = 0;
  for (const auto& group : map.getObjectGroups()) {
    for (const engine::Value& object : group->getObjects()) {
      const engine::ValueMap& o = object.asValueMap();
      const engine::ValueVector& points = engine::valueAt(o, "points").asValueVector();
      if (points.empty() || ++walls > 64) continue;
      std::vector<engine::Vec2> vertices;
      for (const engine::Value& p : points) {
        vertices.emplace_back(engine::valueAt(p.asValueMap(), "x").asFloat(),
                              -engine::valueAt(p.asValueMap(), "y").asFloat());
      }
      engine::PhysicsBody* wall = engine::PhysicsBody::createPolygon(vertices);
      wall->setDynamic(false);
      wall->setPosition(engine::Vec2(engine::valueAt(o, "x").asFloat(), engine::valueAt(o, "y").asFloat()));
      world.addBody(wall);
    }
  }
  engine::PhysicsBody* ball = engine::PhysicsBody::createCircle(36);
  ball->setPosition(engine::Vec2(100, 100));
  world.addBody(ball);
  for (int i = 0; i < 3; ++i) world.update(1.0f / 60);
}

// Every object also goes through the gimmick factory, as a stage places it, inside a world
// with a ball, and is stepped with the ball released.
void buildGimmicks(const engine::TMXTiledMap& map) {
  engine::PhysicsWorld world;
  std::vector<engine::RefPtr<GameObject>> gimmicks;
  for (const auto& group : map.getObjectGroups()) {
    for (const engine::Value& object : group->getObjects()) {
      if (gimmicks.size() >= 32) break;
      ObjectState state;
      if (GameObject* gimmick = state.getObjectByState(object.asValueMap())) gimmicks.emplace_back(gimmick);
    }
  }
  for (const auto& gimmick : gimmicks) {
    for (engine::Node* node : {gimmick->getObjectNode(), gimmick->getAuxiliaryNode()}) {
      if (node && node->getPhysicsBody()) world.addBody(node->getPhysicsBody());
    }
  }
  engine::PhysicsBody* ballBody = engine::PhysicsBody::createCircle(36);
  ballBody->setPosition(engine::Vec2(100, 300));
  world.addBody(ballBody);
  for (int frame = 0; frame < 3; ++frame) {
    for (const auto& gimmick : gimmicks) {
      gimmick->proceedStep(1.0f / 60, true, ballBody->getPosition());
      if (gimmick->canApplyImpulse())
        ballBody->applyImpulse(gimmick->getBallImpulse(1.0f / 60, ballBody->getPosition()));
    }
    world.update(1.0f / 60);
  }
}

bool prepare() {
  engine::setLogToStderr(false);
  engine::FileUtils::getInstance().setSearchPaths({TAVISU_RESOURCES_DIR});
  return true;
}

}  // namespace

// Arbitrary bytes as TMX text: read, every tile and object visited, walls built and stepped,
// gimmicks built from the objects and stepped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = prepare();
  (void)prepared;
  engine::TMXLimits limits;
  limits.maxLayerTiles = 1u << 16;
  limits.maxDecompressedBytes = 1u << 20;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (engine::TMXTiledMap* map = engine::TMXTiledMap::createWithXML(text, "game_res/tiled", limits)) {
    uint64_t sum = 0;
    for (const auto& layer : map->getLayers()) {
      for (int row = 0; row < layer->getHeight(); ++row) {
        for (int column = 0; column < layer->getWidth(); ++column) sum += layer->getTileGIDAt(column, row);
      }
      sum += map->getPropertiesForGID(layer->getTileGIDAt(0, 0)).size();
    }
    (void)sum;
    buildWalls(*map);
    buildGimmicks(*map);
  }
  engine::AutoreleasePool::getInstance().clear();
  return 0;
}
