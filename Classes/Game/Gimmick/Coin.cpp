#include "Game/Gimmick/Coin.h"

#include "Game/Gimmick/GimmickProperties.h"

namespace {
const char* const kLayout = "game_coin.csb";
}

Coin* Coin::initialize(const engine::ValueMap& map) {
  setKind(kCoin, false, 2, 2);
  GimmickProperties reader(map, "coin");
  readCommonKeys(reader);
  buildObjectNode(kLayout, placedPosition(), reader.kind());
  addObjectNode(0);
  playLoop(kLayout, "action");
  return this;
}

int Coin::getCoinId() const {
  int id = 0;
  GimmickProperties(properties, "coin").readInt("coinId", id);
  return id;
}

engine::Rect Coin::getNodeBoundingBox() const {
  return objectNode ? objectNode->getBoundingBox() : engine::Rect();
}

void Coin::playDamageAnimation() { removeBodyAndPlay(kLayout, "get"); }
