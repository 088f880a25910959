#pragma once
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/StateContext.h"

// Pulls the ball towards its centre while the ball is within `rangeRadius`; touching it loses the ball.
class BlackHole : public GameObject, public StateContext {
 public:
  explicit BlackHole(const engine::ValueMap& map) : properties(map) {}
  static BlackHole* create(const engine::ValueMap& map) { return createGimmick<BlackHole>(map); }
  BlackHole* initialize(const engine::ValueMap& map);
  BlackHole* getObject() override { return create(properties); }

  // (centre − ball) × force ÷ d²: length force ÷ d, zero from rangeRadius on and at d = 0.
  // Not scaled by dt: the play loop applies it once a frame.
  engine::Vec2 getBallImpulse(float dt, const engine::Vec2& ballPosition) override;

  float getBlackHoleForce() const { return blackHoleForce; }
  float getRangeRadius() const { return rangeRadius; }

  const engine::ValueMap properties;

 private:
  float blackHoleForce = 0;
  float rangeRadius = 0;
};
