#pragma once
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/StateContext.h"
#include "actions/Action.h"

// A cog of kind 0, 1 or 2 (5, 7 or 9 tiles wide, chosen by its tile id) turning at "rotation"
// degrees per second of stepped time, clockwise for positive values.
class Gear : public GameObject, public StateContext {
 public:
  explicit Gear(const engine::ValueMap& map) : properties(map) {}
  static Gear* create(const engine::ValueMap& map) { return createGimmick<Gear>(map); }
  Gear* initialize(const engine::ValueMap& map);
  Gear* getObject() override { return create(properties); }

  void proceedStep(float dt, bool ballReleased, const engine::Vec2& point) override;

  // 270 → 1, 280 → 2, any other id → 0.
  static int gearKindFromGid(int gid);
  int getGearKind() const { return gearKind; }

  const engine::ValueMap properties;

 private:
  int gearKind = 0;
  engine::RefPtr<engine::Action> spinAction;
};
