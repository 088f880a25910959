#pragma once

struct UserStatus;

// Every change of the player's coins goes through here and is logged with the rule that made
// it ("coins: +50 clear reward -> 350"), so that the log is a ledger a reader can check the
// balance against.
class CoinLedger {
 public:
  // `rule`: "coin", "clear reward", "share", "review", "video", "keyword" or "draw".
  static void change(UserStatus& status, int delta, const char* rule);
  // The line's prefix, for readers of the log.
  static constexpr const char* kLinePrefix = "coins: ";
};
