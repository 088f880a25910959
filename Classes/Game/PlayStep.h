#pragma once
#include "base/Geometry.h"
#include "base/Value.h"

namespace engine {
class Node;
class PhysicsBody;
}  // namespace engine
class GameScene;

// One frame of play: the gimmicks' own steps, then, while the ball is in the world, the
// black-hole and wind pushes with their sound gates, coins, trigger areas and the fall out of
// the field; last the share and video rewards that arrived from the shell.
class PlayStep {
 public:
  static constexpr float kBlackHoleSoundInterval = 4.0f;
  static constexpr float kWindSoundInterval = 5.0f;

  explicit PlayStep(GameScene& scene);

  void step(float dt);

  // The area's rectangle in scene space ("y" is above the field's bottom).
  static engine::Rect areaRect(const engine::ValueMap& area);
  static bool intersectsCircle(const engine::Rect& rect, const engine::Vec2& centre, float radius);
  // The push of a wind area on a ball at `ball`: full at the upwind edge, zero at the downwind one.
  static engine::Vec2 windImpulse(const engine::ValueMap& area, const engine::Vec2& ball);

 private:
  void applyBlackHoles(float dt, engine::PhysicsBody* body, const engine::Vec2& ball);
  void collectCoins(engine::Node* ball);
  void applyWind(engine::PhysicsBody* body, const engine::Vec2& ball);
  void fireTriggerAreas(const engine::Vec2& ball);
  void detectFall(engine::Node* ball);
  void deliverShareReward();
  void deliverVideoReward();
  // Closes a sound gate and reopens it after `seconds` (a timer on the scene).
  void closeGate(void (GameScene::*set)(bool), float seconds, const char* key);

  GameScene& scene;
};
