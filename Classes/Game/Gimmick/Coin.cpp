/*
 * Builds a coin's looping picture without attaching a body, and swaps the loop for a single "get"
 * animation when it is collected. The id is parsed again from the kept properties on each call.
 */
#include "Game/Gimmick/Coin.h"

#include <cstdlib>
#include <limits>

#include "Game/Gimmick/GimmickProperties.h"

namespace {
const char* const kLayout = "game_coin.csb";
}

Coin* Coin::initialize(const engine::ValueMap& map) {
  setKind(kCoin, false, 2, 2);
  GimmickProperties reader(map, "coin");
  readCommonKeys(reader);
  int id = 0;
  reader.readInt("coinId", id);  // a bad id is logged once here, not at every look-up
  buildObjectNode(kLayout, placedPosition(), reader.kind());
  addObjectNode(0);
  playLoop(kLayout, "action");
  return this;
}

int Coin::getCoinId() const {
  const std::string text = engine::valueAt(properties, "coinId").asString();
  const long id = std::strtol(text.c_str(), nullptr, 10);
  // strtol stops at the first character that is no digit, so "12a" gives 12 and "abc" gives 0; the
  // upper bound keeps the cast to int from overflowing.
  return id > 0 && id <= std::numeric_limits<int>::max() ? static_cast<int>(id) : 0;
}

engine::Rect Coin::getNodeBoundingBox() const { return objectNode ? objectNode->getBoundingBox() : engine::Rect(); }

void Coin::playDamageAnimation() { removeBodyAndPlay(kLayout, "get"); }
