#pragma once
#include <string>
#include <vector>

#include "Database/SqlCipher.h"
#include "Database/SqlValue.h"
#include "Database/sqliteDAO.h"

// Opening and keying the database file, and the statement plumbing the access objects and
// transactions share.
class DatabaseConnection {
 public:
  enum class Mode {
    kReadWrite,  // sqlite3_open: creates a missing file; failures are logged
    kProbe,      // read-only, never creates or changes a file; failures are not logged
    kAlone,      // as kReadWrite, but never a session's shared connection
  };
  // Open, sqlite3_key with the raw key, then one read of the schema: the codec accepts any
  // key and only the first page read tells a wrong one (SQLITE_NOTADB). Returns the SQLite
  // code; on failure the connection is closed and *out is null. Inside a DatabaseSession of
  // the file the session's connection is handed out instead, and closing it waits for the
  // session.
  static int open(const std::string& path, sqlite3** out, Mode mode = Mode::kReadWrite);
  static void close(sqlite3* db);
  // Executes a statement without results; the error text goes to *message when given.
  static int execute(sqlite3* db, const std::string& sql, std::string* message = nullptr);

 private:
  static int openNew(const std::string& path, sqlite3** out, Mode mode);
};

// A prepared statement, finalized with the object.
class SqlStatement {
 public:
  SqlStatement(sqlite3* db, const std::string& sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // The code of the prepare; a text without a statement counts as SQLITE_MISUSE.
  int code() const { return code_; }
  bool ok() const { return code_ == SQLITE_OK; }
  sqlite3_stmt* get() const { return statement_; }
  // Binds values to parameters 1..n; the first failing code, else SQLITE_OK.
  int bindAll(const std::vector<SqlValue>& values);
  // Steps until done; SQLITE_DONE on success, else the failing code.
  int run();
  // Steps and collects rows (at most limit when limit > 0); false on a failing step.
  bool readRows(DBRows* rows, int limit);

 private:
  sqlite3_stmt* statement_ = nullptr;
  int code_ = SQLITE_MISUSE;
};
