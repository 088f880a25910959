/*
 * Tracks a touch's start, previous and current position under an id that stays the same from press
 * to release.
 */
#pragma once
#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

// One finger (or the mouse) in design coordinates.
class Touch : public Ref {
 public:
  static Touch* create(int id, const Vec2& location);
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  void moveTo(const Vec2& location) {
    // Must come first: moving from (10, 10) to (14, 10) then gives a delta of (4, 0).
    previous_ = location_;
    location_ = location;
  }

 private:
  Touch() = default;
  int id_ = 0;
  Vec2 location_, previous_, start_;
};

}  // namespace engine
