/*
 * Builds a travelling spike bar whose direction decides both its footprint and its rotation. The
 * direction is read first, because the placement and the path offset depend on the footprint.
 */
#include "Game/Gimmick/MovingNeedle.h"

#include "Game/Gimmick/GimmickProperties.h"
#include "Game/Gimmick/QuarterTurn.h"

MovingNeedle* MovingNeedle::initialize(const engine::ValueMap& map) {
  engine::ValueMap values = map;
  GimmickProperties reader(values, "movingNeedle");
  const QuarterTurn turn = QuarterTurn::read(reader, values, GimmickCatalog::kMovingNeedleGids);
  // Level data always names one of the four directions; anything else lies flat.
  if (turn.axis() == QuarterTurn::kNoAxis) reader.warn("no direction 0 to 3 and no needle gid");
  const bool standing = turn.axis() == QuarterTurn::kVertical;
  // Standing gives 1 × 4 tiles and offset (16, -32); lying gives 4 × 1 and (-32, 16).
  setKind(kMovingNeedle, false, standing ? 1 : 4, standing ? 4 : 1);
  readCommonKeys(reader);
  readMotion(reader, footprintOffset(tileWidth, tileHeight));
  buildObjectNode("gimmick_needle_move.csb", placedPosition(), reader.kind());
  // This must precede attachListBody, which copies the rotation into the body.
  objectNode->setRotation(turn.rotation());
  attachListBody("gimmick_needle_move", reader.kind());
  addObjectNode(0);
  bindMotion(objectNode);
  return this;
}
