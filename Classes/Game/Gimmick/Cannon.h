#pragma once
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/StateContext.h"
#include "actions/Action.h"

// A turning gun that catches the ball and shoots it out along its barrel, which points up at
// rotation 0.
class Cannon : public GameObject, public StateContext {
 public:
  enum CannonState { Wait = 0, Tap = 1, Shot = 2 };

  explicit Cannon(const engine::ValueMap& map) : properties(map) {}
  static Cannon* create(const engine::ValueMap& map) { return createGimmick<Cannon>(map); }
  Cannon* initialize(const engine::ValueMap& map);
  Cannon* getObject() override { return create(properties); }

  // Turns in every state.
  void proceedStep(float dt, bool ballReleased, const engine::Vec2& point) override;

  CannonState getCannonState() const { return cannonState; }
  // Wait and Tap loop their animations; Shot plays once and then returns to Wait.
  void setCannonState(CannonState state);
  // The barrel's direction at its current whole-degree rotation, times shootingImpulse.
  engine::Vec2 getShootingImpulse() const;
  engine::Vec2 getPos() const;
  float getTouchAreaRadius() const { return touchAreaRadius; }

  const engine::ValueMap properties;

 private:
  engine::RefPtr<engine::Action> spinAction;
  float shootingImpulse = 3000.0f;
  float touchAreaRadius = 100.0f;
  CannonState cannonState = Wait;
};
