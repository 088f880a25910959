/*
 * Gives the physics tests one common setup: a world with the game's gravity and speed, balls and
 * static bodies placed before they join it, and a loop that steps whole frames.
 */
#pragma once
#include <vector>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace physics_test {

// The game's frame and the world settings it plays with.
constexpr float kFrame = 1.0f / 60.0f;
// Simulated seconds per real second: one frame of 1/60 s advances the world by 0.1 s, so 600
// frames are a simulated minute.
constexpr float kGameSpeed = 6.0f;
constexpr float kBallRadius = 36.0f;
constexpr float kLineRadius = 18.0f;

// Tests that need other gravity set it after this call, which would overwrite it.
inline void configure(engine::PhysicsWorld& world) {
  world.setGravity(engine::Vec2(0, -50));
  world.setSpeed(kGameSpeed);
}

// A ball as the game makes it: dynamic, rotating, mass 10, moment 100, contacts reported.
inline engine::PhysicsBody* addBall(engine::PhysicsWorld& world, const engine::Vec2& position,
                                    const engine::Vec2& velocity = engine::Vec2()) {
  engine::PhysicsBody* ball = engine::PhysicsBody::createCircle(kBallRadius, engine::PhysicsMaterial(0, 0.5f, 0.5f));
  ball->setMass(10);
  ball->setMoment(100);
  ball->setContactTestBitmask(1);
  ball->setPosition(position);
  ball->setVelocity(velocity);
  world.addBody(ball);
  return ball;
}

inline engine::PhysicsBody* addStatic(engine::PhysicsWorld& world, engine::PhysicsBody* body,
                                      const engine::Vec2& position = engine::Vec2()) {
  // Made static before it joins the world, so no step treats it as a falling body.
  body->setDynamic(false);
  body->setPosition(position);
  world.addBody(body);
  return body;
}

inline void run(engine::PhysicsWorld& world, int frames) {
  for (int i = 0; i < frames; ++i) world.update(kFrame);
}

}  // namespace physics_test
