/*
 * Reads a quarter turn from a property map: a gid found in the table overwrites the map's
 * direction before that direction is read, and a missing direction or one outside 0 to 3 has no
 * axis.
 */
#include "Game/Gimmick/QuarterTurn.h"

#include "Game/Gimmick/GimmickProperties.h"

QuarterTurn QuarterTurn::read(const GimmickProperties& reader, engine::ValueMap& values, const GidTable& gids) {
  int gid = 0;
  if (reader.readInt("gid", gid)) {
    for (int direction = 0; direction < 4; ++direction) {
      if (gids[direction] == gid) values["direction"] = engine::Value(direction);
    }
  }
  QuarterTurn turn;
  turn.present = reader.readInt("direction", turn.direction);
  return turn;
}

QuarterTurn::Axis QuarterTurn::axis() const {
  if (!present) return kNoAxis;
  switch (direction) {
    case 0:
    case 2:
      return kHorizontal;
    case 1:
    case 3:
      return kVertical;
    default:
      return kNoAxis;
  }
}
