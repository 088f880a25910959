/*
 * Copies a contact's points into the object, clamping the count to 0..2 so they fit the fixed
 * array.
 */
#include "physics/PhysicsContact.h"

#include <algorithm>

namespace engine {

PhysicsContact::PhysicsContact(PhysicsShape* a, PhysicsShape* b, const Vec2& normal, int pointCount, const Vec2* points)
    : shapeA_(a), shapeB_(b), normal_(normal), pointCount_(std::clamp(pointCount, 0, kMaxPoints)) {
  for (int i = 0; i < pointCount_; ++i) points_[i] = points[i];
}

}  // namespace engine
