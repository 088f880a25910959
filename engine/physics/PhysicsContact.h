#pragma once
#include "base/Geometry.h"

namespace engine {

class PhysicsShape;

// Two shapes that started or stopped touching. The normal is a unit vector pointing from shape
// A towards shape B; A and B come in the order the physics library pairs them (a circle before
// a segment before a polygon), so a ball is A against any wall or block.
class PhysicsContact {
 public:
  static constexpr int kMaxPoints = 2;

  PhysicsContact(PhysicsShape* a, PhysicsShape* b, const Vec2& normal, int pointCount, const Vec2* points);

  PhysicsShape* getShapeA() const { return shapeA_; }
  PhysicsShape* getShapeB() const { return shapeB_; }
  // Zero when the shapes separate.
  const Vec2& getNormal() const { return normal_; }
  int getContactPointCount() const { return pointCount_; }
  const Vec2& getContactPoint(int i) const { return points_[i < 0 || i >= pointCount_ ? 0 : i]; }

 private:
  PhysicsShape* shapeA_;
  PhysicsShape* shapeB_;
  Vec2 normal_;
  int pointCount_ = 0;
  Vec2 points_[kMaxPoints];
};

}  // namespace engine
