/*
 * Fuzzes the physics body list loader: each input is parsed into the shared shape cache, its
 * bodies join a short-lived world for three steps, and cache and autorelease pool are emptied so
 * that the next input starts without them.
 */
#include <cstddef>
#include <cstdint>

#include "Game/PEShapeCache.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

// Arbitrary bytes as a body list: read, every body it names built, made dynamic and stepped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  engine::ValueMap list =
      engine::FileUtils::getInstance().getValueMapFromData(reinterpret_cast<const char*>(data), size);
  PEShapeCache* cache = PEShapeCache::getInstance();
  if (cache->addBodysWithDictionary(list)) {
    engine::PhysicsWorld world;
    world.setGravity(engine::Vec2(0, -50));
    for (const auto& entry : engine::valueAt(list, "bodies").asValueMap()) {
      if (engine::PhysicsBody* body = cache->getPhysicsBodyByName(entry.first)) {
        body->setContactTestBitmask(1);
        world.addBody(body);
      }
    }
    for (int i = 0; i < 3; ++i) world.update(1.0f / 60);
  }
  // The world has already gone with its block, so no body is dropped while a world still holds it.
  cache->removeAllBodys();
  engine::AutoreleasePool::getInstance().clear();
  return 0;
}
