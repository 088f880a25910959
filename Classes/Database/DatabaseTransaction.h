#pragma once
#include <map>
#include <string>
#include <vector>

#include "Database/SqlValue.h"

struct sqlite3;
struct sqlite3_stmt;
class sqliteDAO;

// Several writes on one keyed connection, all kept or none: the save of the user tables.
//
//   DatabaseTransaction tx(UserStatusDAO::getInstance()->getDBPath());
//   if (tx.begin() != SQLITE_OK) return;
//   tx.replace(*UserAreaDAO::getInstance(), {"id", "isOpened"}, {1, true});
//   ...
//   tx.commit();   // on failure everything since begin() is rolled back
//
// Destroying an object whose transaction was neither committed nor rolled back rolls it
// back. While a transaction is open, go through it only: another connection (any sqliteDAO
// operation) would find the file locked (SQLITE_BUSY).
class DatabaseTransaction {
 public:
  explicit DatabaseTransaction(std::string dbPath);
  ~DatabaseTransaction();
  DatabaseTransaction(const DatabaseTransaction&) = delete;
  DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

  // Opens and keys the file and starts the transaction ("BEGIN IMMEDIATE"). SQLite code.
  int begin();
  // REPLACE INTO the table's table (names, values bound). SQLite code; a failed statement
  // does not end the transaction, the caller decides (normally rollback()).
  int replace(const sqliteDAO& table, const std::vector<std::string>& names, const std::vector<SqlValue>& values);
  // Any other statement, with bound parameters; for the caller's own SQL only.
  int execute(const std::string& sql, const std::vector<SqlValue>& values = {});
  // Commits. On failure the transaction is rolled back and the code returned.
  int commit();
  int rollback();
  bool isActive() const { return active_; }
  // The open connection (null before begin() and after the end).
  sqlite3* connection() const { return db_; }

 private:
  sqlite3_stmt* statementFor(const std::string& sql, int* code);
  void finish();

  std::string dbPath_;
  sqlite3* db_ = nullptr;
  bool active_ = false;
  std::map<std::string, sqlite3_stmt*> statements_;
};
