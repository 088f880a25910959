#pragma once
#include <string>

struct sqlite3;

// A database file some of whose pages no longer read back (a bad sector, a torn write): the
// schema still opens, but a read of a damaged table fails and every write to its page fails
// too. At launch the rows that still read are carried into a fresh file, which takes the
// damaged file's place, so that the player keeps what can be kept and saves work again.
class DatabaseSalvage {
 public:
  // Checks every page of the file. When one is damaged, every table and every row that still
  // reads is copied into a fresh file beside it ("<path>.salvage"), the damaged file is moved
  // aside as "<path>.damaged-YYYYMMDD-HHMMSS" and the fresh one takes its name; each table
  // that lost rows is logged with the keys it lost. A file that cannot be copied (no room for
  // the copy, for instance) stays where it is, logged. When a master table lost rows, the
  // stored master-data version goes back to 0, so that the next start downloads it whole.
  // True when the file was replaced.
  static bool salvageIfDamaged(const std::string& path);
  // "ok" when every page reads back; else what the check reported, or the failing code.
  static std::string check(sqlite3* db);
};
