#pragma once
#include <string>

#include "Manager/UserRecords.h"

// The coin column of the stage progress tables: one "1" (collected) or "0" per coin number,
// joined by ",", coin numbers counted from 1.
class CoinText {
 public:
  // Piece i (from 0) sets coin i + 1 to (piece == "1"); empty pieces count as not collected.
  static CoinFlags parse(const std::string& text);
  // One piece per coin number 1..count; a number missing from `coins` is "0".
  static std::string format(const CoinFlags& coins, int count);
};
