#pragma once

namespace engine {

// Mass per unit of area, bounciness and friction of a shape. Chipmunk combines two touching
// shapes by multiplying their restitutions and their frictions.
struct PhysicsMaterial {
  float density = 0.1f;
  float restitution = 0.5f;
  float friction = 0.5f;

  constexpr PhysicsMaterial() = default;
  constexpr PhysicsMaterial(float density_, float restitution_, float friction_)
      : density(density_), restitution(restitution_), friction(friction_) {}
  bool operator==(const PhysicsMaterial& o) const {
    return density == o.density && restitution == o.restitution && friction == o.friction;
  }
};

// What bodies get when the caller names no material.
inline constexpr PhysicsMaterial kDefaultPhysicsMaterial{};  // the member defaults above

}  // namespace engine
