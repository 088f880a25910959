#pragma once
#include "Game/Gimmick/MovingGimmick.h"

// A spike bar of four tiles that travels; touching it loses the ball.
class MovingNeedle : public MovingGimmick {
 public:
  explicit MovingNeedle(const engine::ValueMap& map) : MovingGimmick(map) {}
  static MovingNeedle* create(const engine::ValueMap& map) { return createGimmick<MovingNeedle>(map); }
  MovingNeedle* initialize(const engine::ValueMap& map);
  MovingNeedle* getObject() override { return create(properties); }
};
