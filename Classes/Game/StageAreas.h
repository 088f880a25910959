#pragma once
#include <string>

#include "base/Geometry.h"

// The invisible areas of a stage, read once from its map. Rectangles are in field space: x
// from the field's left, y above the field's bottom.

// Pushes a ball that touches it: the full impulse at the upwind edge, none at the downwind one.
struct WindArea {
  engine::Rect rect;
  engine::Vec2 impulse;  // "windImpulseX", "windImpulseY"
  int objectId = 0;      // the map object's "id", for faults told by line
};

// The ball's first touch starts the moving gimmicks of its group.
struct TriggerArea {
  engine::Rect rect;
  std::string group;
  bool fired = false;
  int objectId = 0;  // the map object's "id", for faults told by line
};
