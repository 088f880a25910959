#pragma once
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/StateContext.h"

// A weight on a thread swinging about a pivot, one step a frame from the first frame on. The
// step is largest at the bottom and smallest at the turning points.
class Pendulum : public GameObject, public StateContext {
 public:
  explicit Pendulum(const engine::ValueMap& map) : properties(map) {}
  static Pendulum* create(const engine::ValueMap& map) { return createGimmick<Pendulum>(map); }
  Pendulum* initialize(const engine::ValueMap& map);
  Pendulum* getObject() override { return create(properties); }

  void proceedStep(float dt, bool ballReleased, const engine::Vec2& point) override;
  // Called at each zero crossing; silent.
  virtual void playSound() {}

  float getAngle() const { return angle; }
  float getMaxAngle() const { return maxAngle; }
  float getThreadLength() const { return threadLength; }

  const engine::ValueMap properties;

 private:
  float angle = 0;
  float maxAngle = 30.0f;
  float threadLength = 100.0f;
  float angleSpeed = 1.0f;
  float stepDivisor = 10.0f;
  int swingDirection = -1;
  bool crossedRight = false;
  bool crossedLeft = false;
};
