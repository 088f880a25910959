#pragma once
#include <string>

#include "Database/SqlCipher.h"

// While a session lives, the opens of its database file on this thread share one connection,
// opened at the first of them and closed with the session; closing it in between does nothing.
// A launch creates, checks and reads two dozen tables in a row, and every new connection reads
// and decrypts the schema again. Probes never share. A session inside a session of the same
// thread changes nothing; transactions run on the shared connection as on their own.
class DatabaseSession {
 public:
  explicit DatabaseSession(const std::string& path);
  ~DatabaseSession();
  DatabaseSession(const DatabaseSession&) = delete;
  DatabaseSession& operator=(const DatabaseSession&) = delete;

  // The open session of `path` on this thread, or nullptr.
  static DatabaseSession* of(const std::string& path);
  // Whether `db` is a session's connection (its close waits for the session's end).
  static bool holds(sqlite3* db);

  sqlite3* connection() const { return connection_; }
  void keep(sqlite3* db) { connection_ = db; }

 private:
  std::string path_;
  sqlite3* connection_ = nullptr;
};
