/*
 * Builds a one-tile spike from its property map; the layout node is made first because the quarter
 * turn is applied to it, so direction 3 gives 270 degrees.
 */
#include "Game/Gimmick/Needle.h"

#include "Game/Gimmick/GimmickProperties.h"

Needle* Needle::initialize(const engine::ValueMap& map) {
  setKind(kNeedle, false, 1, 1);
  GimmickProperties reader(map, "needle");
  readCommonKeys(reader);
  int direction = 0;
  reader.readInt("direction", direction);
  buildObjectNode("gimmick_needle.csb", placedPosition(), reader.kind());
  objectNode->setRotation(90.0f * direction);
  attachListBody("gimmick_needle_0", reader.kind());
  addObjectNode(0);
  return this;
}

void Needle::playDamageAnimation() { removeBodyAndPlay("game_enemy.csb", "damage"); }
