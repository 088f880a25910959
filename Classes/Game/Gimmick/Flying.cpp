/*
 * Sets up an enemy without motion; setKind comes first because placedPosition depends on the
 * footprint.
 */
#include "Game/Gimmick/Flying.h"

#include "Game/Gimmick/GimmickProperties.h"

Flying* Flying::initialize(const engine::ValueMap& map) {
  setKind(kFlying, false, 4, 4);
  GimmickProperties reader(map, "flying");
  readCommonKeys(reader);
  buildEnemy(placedPosition(), reader.kind());
  return this;
}
