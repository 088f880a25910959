#pragma once
#include <vector>

#include "base/Geometry.h"

namespace physics_bench {

// One body of the benchmark stage, in the terms both runs understand.
struct StageBody {
  enum class Kind { kStill, kSliding, kSpinning, kSwinging };
  enum class Shape { kCircle, kBox, kPolygon, kChain };
  Kind kind = Kind::kStill;
  Shape shape = Shape::kCircle;
  engine::Vec2 position;
  float radius = 0;                               // circle radius, chain thickness
  engine::Size size;                              // box
  std::vector<std::vector<engine::Vec2>> pieces;  // polygon pieces or the chain's points
};

// A play field of 40 gimmicks (needles, moving needles, gears, pendulum weights, cannons,
// enemies, black holes, moving blocks), a concave wall, side walls, a ceiling and a drawn line.
std::vector<StageBody> stageBodies();
int gimmickCount(const std::vector<StageBody>& bodies);

// Where a moving body is after `frame` frames: slides swing 120 pixels, spins turn 3 degrees
// a frame, swings sway 30 degrees about a pivot 150 pixels above.
engine::Vec2 positionAt(const StageBody& body, int frame);
float rotationAt(const StageBody& body, int frame);

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 6.0f;
constexpr float kBallRadius = 36.0f;
const engine::Vec2 kBallStart(480, 1300);
const engine::Vec2 kBallVelocity(260, 0);

}  // namespace physics_bench
