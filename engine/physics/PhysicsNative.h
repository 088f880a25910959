#pragma once
// The Chipmunk objects behind the physics classes. Included only by the physics sources, after
// <chipmunk/chipmunk.h>; no public header includes it.
#include <vector>

struct cpBody;
struct cpShape;
struct cpSpace;

namespace engine {

struct PhysicsBodyNative {
  cpBody* body = nullptr;
};

struct PhysicsShapeNative {
  std::vector<cpShape*> pieces;  // one per convex piece or segment; empty until on a body
};

struct PhysicsWorldNative {
  cpSpace* space = nullptr;
};

}  // namespace engine
