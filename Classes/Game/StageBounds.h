#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"

struct StageMap;

// What a stage map may place, so that content cannot hang the game or put what the physics
// library refuses into its world: every place within a margin of the play field, and a small
// number of things per map (the bundled stages place a few dozen). The content compiler
// refuses a map with any fault found here; level loading leaves the faulty parts out.
class StageBounds {
 public:
  static constexpr float kFieldWidth = 960.0f;
  static constexpr float kFieldHeight = 1056.0f;
  // Content may reach past the field's edges (a wall that runs off screen), not further.
  static constexpr float kMargin = 512.0f;
  // Gimmicks (tiles and objects), walls, outlines and areas together.
  static constexpr int kMaxParts = 256;

  // One faulty part: the map object's "id" (0 for tiles, which have none) and what is wrong.
  struct Fault {
    int objectId = 0;
    std::string message;
  };

  // Map coordinates: pixels, field origin at the bottom-left, y up. False for NaN.
  static bool isPlaceInside(float x, float y);
  static std::vector<Fault> faultsOf(const StageMap& stage);
  // Removes every faulty part, logging each as "StageBounds: ...".
  static void limit(StageMap* stage);
  // The part of `box` (relative to a wall at `position`) that lies inside the field: where
  // the wall's texture can be seen. Empty when none does.
  static engine::Rect fieldPartOf(const engine::Rect& box, const engine::Vec2& position);
};
