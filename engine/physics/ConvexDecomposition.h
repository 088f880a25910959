#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {

// Splits a simple polygon outline into convex pieces: ear clipping into triangles, then
// Hertel-Mehlhorn merging across diagonals while the union stays convex, which gives at most
// four times the minimum number of pieces. Pieces run counter-clockwise (y up).
class ConvexDecomposition {
 public:
  using Polygon = std::vector<Vec2>;

  // Outlines with more points are refused: clipping is cubic in the worst case.
  static constexpr size_t kMaxOutlinePoints = 512;
  // Largest coordinate accepted; far beyond any stage, small enough for the collision index.
  static constexpr float kMaxCoordinate = 1.0e6f;

  // Drops repeated and collinear points and orients the outline counter-clockwise. False, with
  // the reason, when fewer than three corners or no area remain, or a coordinate is unusable.
  static bool cleanOutline(const Polygon& outline, Polygon& cleaned, std::string& error);
  // The convex pieces of an outline; empty, with the reason, when the outline is unusable.
  // An outline that crosses itself still yields pieces, and `error` says so.
  static std::vector<Polygon> decompose(const Polygon& outline, std::string& error);

  static bool isConvex(const Polygon& polygon);
  // Positive for counter-clockwise outlines.
  static double signedArea(const Polygon& polygon);
  static bool isUsable(float coordinate);
};

}  // namespace engine
