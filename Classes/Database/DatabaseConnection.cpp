/*
 * Opens keyed SQLite connections and runs SQL on them. A read-write open first looks for this
 * thread's session of the path and reuses its connection; otherwise a new one is opened, keyed and
 * tested before the caller gets it. Callers end with close, which leaves a session's connection
 * open. SqlStatement prepares in its constructor, so its code is checked before values are bound
 * and rows stepped.
 */
#include "Database/DatabaseConnection.h"

#include "Database/DatabaseKey.h"
#include "Database/DatabaseSession.h"
#include "base/Log.h"

namespace {
// Touches page 1, the first page the codec must decrypt.
constexpr const char* kKeyCheck = "SELECT count(*) FROM sqlite_master;";
}  // namespace

int DatabaseConnection::open(const std::string& path, sqlite3** out, Mode mode) {
  DatabaseSession* session = mode == Mode::kReadWrite ? DatabaseSession::of(path) : nullptr;
  if (session && session->connection()) {
    *out = session->connection();
    return SQLITE_OK;
  }
  const int rc = openNew(path, out, mode);
  // Kept only after the key check passed, so after a failed open the session stays empty and the
  // next open tries again.
  if (session && rc == SQLITE_OK) session->keep(*out);
  return rc;
}

int DatabaseConnection::openNew(const std::string& path, sqlite3** out, Mode mode) {
  *out = nullptr;
  sqlite3* db = nullptr;
  int rc = mode == Mode::kProbe ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)
                                : sqlite3_open(path.c_str(), &db);
  const std::string& key = DatabaseKey::rawKeyText();
  if (rc == SQLITE_OK) {
    // A key of any other length never reaches the codec; the open fails with SQLITE_AUTH.
    rc = key.size() == DatabaseKey::kRawKeyLength ? sqlite3_key(db, key.data(), static_cast<int>(key.size()))
                                                  : SQLITE_AUTH;
  }
  if (rc == SQLITE_OK) rc = execute(db, kKeyCheck);
  if (rc != SQLITE_OK) {
    if (mode != Mode::kProbe) {
      engine::log("sqliteOpen: %s cannot be opened: %d, %s", path.c_str(), rc,
                  db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    // A failed open can still leave a handle to release; closing null does nothing.
    sqlite3_close(db);
    return rc;
  }
  *out = db;
  return SQLITE_OK;
}

void DatabaseConnection::close(sqlite3* db) {
  if (db && !DatabaseSession::holds(db)) sqlite3_close(db);
}

int DatabaseConnection::execute(sqlite3* db, const std::string& sql, std::string* message) {
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  if (message) *message = error ? error : sqlite3_errmsg(db);
  sqlite3_free(error);
  return rc;
}

SqlStatement::SqlStatement(sqlite3* db, const std::string& sql) {
  code_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr);
  // Empty text or a lone comment prepares with SQLITE_OK but yields no statement.
  if (code_ == SQLITE_OK && !statement_) code_ = SQLITE_MISUSE;
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

int SqlStatement::bindAll(const std::vector<SqlValue>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    // SQLite counts parameters from 1, so values[0] goes to ?1.
    int rc = values[i].bind(statement_, static_cast<int>(i) + 1);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int SqlStatement::run() {
  int rc;
  while ((rc = sqlite3_step(statement_)) == SQLITE_ROW) {
  }
  return rc;
}

bool SqlStatement::readRows(DBRows* rows, int limit) {
  // With limit 2 the loop ends after two rows without a third step, so true doesn't mean the
  // result was exhausted.
  while (limit <= 0 || static_cast<int>(rows->size()) < limit) {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) return false;
    DBRow row;
    int count = sqlite3_column_count(statement_);
    for (int i = 0; i < count; ++i) {
      const unsigned char* text = sqlite3_column_text(statement_, i);
      row[sqlite3_column_name(statement_, i)] = text ? reinterpret_cast<const char*>(text) : "";
    }
    rows->push_back(std::move(row));
  }
  return true;
}
