#pragma once
#include <string>

// Stored master data that fails to read (a table the database cannot give back, a stage's
// map that does not parse) is marked stale: the stored version number goes back to 0, so the
// next start downloads the game-master document again whatever the server's version.
class MasterDataStale {
 public:
  // From now on a failing read of a master table marks the data stale (once per process).
  static void watchReads();
  // Marks the stored master data stale, logging what failed and why.
  static void mark(const std::string& what, const std::string& reason);
};
