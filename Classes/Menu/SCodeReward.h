#pragma once

// Grants a keyword's reward. Everything is written to the database before the caller shows a
// popup, so leaving the screen or the app at any later moment keeps the reward.
class SCodeReward {
 public:
  enum class Kind { kNone, kCharacter, kCoins };
  // Grants the reward of keyword `id` (a valid id from SCodeKeyword::find), marks the keyword
  // used and saves. A record of another reward type grants nothing and writes nothing.
  static Kind grant(int id);
};
