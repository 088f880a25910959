#pragma once
#include <string>

#include "Database/DatabaseConnection.h"
#include "Database/SqlCipher.h"

namespace testing_support {

// SQLite's own verdict on a database file opened with the game's key: "ok", the first
// problem it reports, or why it could not be asked. For tests that kill a writer mid-save.
inline std::string integrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  if (DatabaseConnection::open(path, &db) != SQLITE_OK) return "cannot open with the key";
  DBRows rows;
  {
    SqlStatement check(db, "PRAGMA integrity_check;");
    if (!check.ok() || !check.readRows(&rows, 0)) rows.clear();
  }
  DatabaseConnection::close(db);
  if (rows.size() != 1 || rows[0].size() != 1) return "no answer";
  return rows[0].begin()->second;
}

}  // namespace testing_support
