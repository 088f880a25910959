/*
 * Adds a signed delta to the coins, then logs the resulting balance.
 */
#include "Manager/CoinLedger.h"

#include "Manager/UserRecords.h"
#include "base/Log.h"

void CoinLedger::change(UserStatus& status, int delta, const char* rule) {
  status.coin += delta;
  engine::log("%s%+d %s -> %d", kLinePrefix, delta, rule, status.coin);
}
