/*
 * Rebuilds an engine shape as Chipmunk shapes on a given body, adds them to the space and records
 * them. One engine shape can yield several: each polygon piece becomes one, and each pair of
 * neighbouring chain points another.
 */
#pragma once
#include <chipmunk/chipmunk.h>

#include <vector>

#include "base/Geometry.h"
#include "physics/PhysicsShape.h"

namespace bench_support {

// The same shape as the engine's, made straight in a bare Chipmunk space: the baseline the
// benchmarks hold the engine's physics against. Edge chains become segments of `edgeRadius`.
class BareShapes {
 public:
  BareShapes(cpSpace* space, float edgeRadius) : space_(space), edgeRadius_(edgeRadius) {}

  void copy(cpBody* body, const engine::PhysicsShape& shape) {
    if (shape.getType() == engine::PhysicsShape::Type::kCircle) {
      const engine::Vec2 c = shape.getCenter();
      add(cpCircleShapeNew(body, shape.getRadius(), cpv(c.x, c.y)));
      return;
    }
    const bool edges = shape.getType() == engine::PhysicsShape::Type::kEdgeChain ||
                       shape.getType() == engine::PhysicsShape::Type::kEdgeSegment;
    for (const std::vector<engine::Vec2>& piece : shape.getPieces()) {
      std::vector<cpVect> points;
      for (const engine::Vec2& v : piece) points.push_back(cpv(v.x, v.y));
      if (edges) {
        // Four points give three segments, and the chain is not closed. Writing i + 1 < size()
        // keeps an empty piece from wrapping around, as size() - 1 would.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
          add(cpSegmentShapeNew(body, points[i], points[i + 1], edgeRadius_));
        }
      } else {
        add(cpPolyShapeNew(body, static_cast<int>(points.size()), points.data(), cpTransformIdentity, 0));
      }
    }
  }
  // The space must outlive its use here. The class does not remove or free what it adds, so
  // whoever tears the space down can take the pointers from shapes().
  void add(cpShape* shape) {
    cpShapeSetElasticity(shape, 0.5);
    cpShapeSetFriction(shape, 0.5);
    cpSpaceAddShape(space_, shape);
    shapes_.push_back(shape);
  }
  const std::vector<cpShape*>& shapes() const { return shapes_; }

 private:
  cpSpace* space_;
  float edgeRadius_;
  std::vector<cpShape*> shapes_;
};

}  // namespace bench_support
