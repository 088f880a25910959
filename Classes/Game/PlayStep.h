#pragma once
#include <cstddef>
#include <vector>

#include "base/Geometry.h"

namespace engine {
class Node;
class PhysicsBody;
}  // namespace engine
struct PlayField;
struct WindArea;

// What one frame of play did, for the scene to act on after it.
struct StepEvents {
  bool ballFell = false;           // the ball left the field at its bottom
  std::vector<int> coinsTaken;     // coin ids taken in this frame
  std::vector<size_t> areasFired;  // indices of the trigger areas that fired in this frame
};

// One frame of play: the gimmicks' own steps, then, while the ball is in the world, the
// black-hole and wind pushes with their sound gates, coins, trigger areas and the fall out of
// the field.
class PlayStep {
 public:
  static constexpr float kBlackHoleSoundInterval = 4.0f;
  static constexpr float kWindSoundInterval = 5.0f;

  explicit PlayStep(PlayField& field);

  StepEvents step(float dt);

  static bool intersectsCircle(const engine::Rect& rect, const engine::Vec2& centre, float radius);
  // The push of a wind area on a ball at `ball` (scene space): full at the upwind edge, zero at
  // the downwind one.
  static engine::Vec2 windImpulse(const WindArea& area, const engine::Vec2& ball);

 private:
  void applyBlackHoles(float dt, engine::PhysicsBody* body, const engine::Vec2& ball);
  void collectCoins(engine::Node* ball, StepEvents& events);
  void applyWind(engine::PhysicsBody* body, const engine::Vec2& ball);
  void fireTriggerAreas(const engine::Vec2& ball, StepEvents& events);
  static bool hasFallen(engine::Node* ball);
  // Closes a sound gate and reopens it after `seconds` (a timer on the field's layer).
  void closeGate(bool& gate, float seconds, const char* key);

  PlayField& field;
};
