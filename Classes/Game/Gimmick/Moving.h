#pragma once
#include "Game/Gimmick/MovingGimmick.h"

// An enemy that travels between two points; after its hit it keeps moving.
class Moving : public MovingGimmick {
 public:
  explicit Moving(const engine::ValueMap& map) : MovingGimmick(map) {}
  static Moving* create(const engine::ValueMap& map) { return createGimmick<Moving>(map); }
  Moving* initialize(const engine::ValueMap& map);
  Moving* getObject() override { return create(properties); }

  void playDamageAnimation() override { takeEnemyHit(); }
};
