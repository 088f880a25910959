/*
 * Builds a travelling enemy: the destination must be read before the track is drawn, and the enemy
 * built before bindMotion can move its objectNode.
 */
#include "Game/Gimmick/Moving.h"

#include "Game/Gimmick/AreaLook.h"
#include "Game/Gimmick/GimmickProperties.h"

Moving* Moving::initialize(const engine::ValueMap& map) {
  setKind(kMoving, false, 4, 4);
  GimmickProperties reader(map, "moving");
  readCommonKeys(reader);
  readMotion(reader, footprintOffset(4, 4));
  buildEnemy(placedPosition(), reader.kind());
  bindMotion(objectNode);
  addChild(MovingTrack::create(placedPosition(), getDestination()), -1);  // under the enemy
  return this;
}
