#pragma once
#include <array>

#include "base/Value.h"

class GimmickProperties;

// The "direction" of wind pictures and moving needles: quarter turns clockwise, which a tile id
// ("gid") may set. Directions 0 and 2 lie along the x axis, 1 and 3 across it.
class QuarterTurn {
 public:
  enum Axis { kNoAxis, kHorizontal, kVertical };
  // The tile ids that stand for directions 0, 1, 2 and 3.
  using GidTable = std::array<int, 4>;

  // A known gid writes its direction into values["direction"] first (replacing what was there);
  // `reader` must read `values`.
  static QuarterTurn read(const GimmickProperties& reader, engine::ValueMap& values, const GidTable& gids);

  Axis axis() const;
  // 90 × direction degrees; 0 without a direction.
  float rotation() const { return 90.0f * static_cast<float>(direction); }
  int getDirection() const { return direction; }

 private:
  bool present = false;
  int direction = 0;
};
