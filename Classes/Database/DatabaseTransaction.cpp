/*
 * Runs several writes as one SQLite transaction and reuses prepared statements by their SQL text.
 * begin() opens the connection, replace() builds SQL and passes it to execute(), and commit() or
 * rollback() ends the transaction. Each of these ends goes through finish(), which releases
 * statements and connection, after which begin() may be called again.
 */
#include "Database/DatabaseTransaction.h"

#include "Database/DatabaseConnection.h"
#include "Database/SqlSyntax.h"
#include "Database/sqliteDAO.h"
#include "base/Log.h"

DatabaseTransaction::DatabaseTransaction(std::string dbPath) : dbPath_(std::move(dbPath)) {}

DatabaseTransaction::~DatabaseTransaction() {
  if (active_) rollback();
  finish();
}

int DatabaseTransaction::begin() {
  if (active_) return SQLITE_MISUSE;
  finish();
  int rc = DatabaseConnection::open(dbPath_, &db_);
  if (rc != SQLITE_OK) return rc;
  std::string message;
  // IMMEDIATE takes the write lock now, so a file locked by another writer fails here and not
  // halfway through the writes.
  rc = DatabaseConnection::execute(db_, "BEGIN IMMEDIATE;", &message);
  if (rc != SQLITE_OK) {
    engine::log("DatabaseTransaction: BEGIN failed: %d, %s", rc, message.c_str());
    finish();
    return rc;
  }
  active_ = true;
  return SQLITE_OK;
}

sqlite3_stmt* DatabaseTransaction::statementFor(const std::string& sql, int* code) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) {
    // A used statement must be reset before it can take new values. Clearing the bindings turns
    // parameters that get no new value into NULL, where they would otherwise keep the last row's.
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    *code = SQLITE_OK;
    return it->second;
  }
  sqlite3_stmt* statement = nullptr;
  *code = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
  if (*code == SQLITE_OK && !statement) *code = SQLITE_MISUSE;
  if (*code != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  // The map owns the statement from here on; callers must not finalize it.
  statements_[sql] = statement;
  return statement;
}

int DatabaseTransaction::execute(const std::string& sql, const std::vector<SqlValue>& values) {
  if (!active_) return SQLITE_MISUSE;
  int rc = SQLITE_OK;
  sqlite3_stmt* statement = statementFor(sql, &rc);
  for (size_t i = 0; statement && rc == SQLITE_OK && i < values.size(); ++i) {
    rc = values[i].bind(statement, static_cast<int>(i) + 1);
  }
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // The message is read before another SQLite call can replace it.
  if (rc != SQLITE_OK) engine::log("DatabaseTransaction: %s failed: %d, %s", sql.c_str(), rc, sqlite3_errmsg(db_));
  // Leaves the statement idle, so that it is not still running when COMMIT comes.
  if (statement) sqlite3_reset(statement);
  return rc;
}

int DatabaseTransaction::replace(const sqliteDAO& table, const std::vector<std::string>& names,
                                 const std::vector<SqlValue>& values) {
  if (!table.isUsable() || names.empty() || names.size() != values.size()) {
    engine::log("DatabaseTransaction: replace into %s refused: no valid table or columns",
                table.isUsable() ? table.getTableName().c_str() : "(unnamed)");
    return SQLITE_MISUSE;
  }
  std::string sql = "REPLACE INTO " + SqlSyntax::quote(table.getTableName()) + " (";
  for (size_t i = 0; i < names.size(); ++i) {
    // Names become part of the SQL text and cannot be bound like values, so each has to pass this
    // check before it is quoted.
    if (!SqlSyntax::isPlainIdentifier(names[i])) {
      engine::log("DatabaseTransaction: replace into %s refused: column %zu is not a plain identifier",
                  table.getTableName().c_str(), i);
      return SQLITE_MISUSE;
    }
    sql += (i ? "," : "") + SqlSyntax::quote(names[i]);
  }
  sql += ") VALUES (";
  // One placeholder per value: two columns give "VALUES (?,?);". Rows with the same table and
  // columns give the same text, so execute() prepares it once per transaction.
  for (size_t i = 0; i < values.size(); ++i) sql += i ? ",?" : "?";
  return execute(sql + ");", values);
}

int DatabaseTransaction::commit() {
  if (!active_) return SQLITE_MISUSE;
  std::string message;
  int rc = DatabaseConnection::execute(db_, "COMMIT;", &message);
  if (rc != SQLITE_OK) {
    engine::log("DatabaseTransaction: COMMIT failed, rolled back: %d, %s", rc, message.c_str());
    // Clears active_ and closes; the caller still gets the code of the failed COMMIT, not that of
    // the rollback.
    rollback();
    return rc;
  }
  active_ = false;
  finish();
  return SQLITE_OK;
}

int DatabaseTransaction::rollback() {
  if (!active_) return SQLITE_MISUSE;
  // Cleared before the statement runs, so the transaction counts as ended whatever ROLLBACK
  // returns.
  active_ = false;
  std::string message;
  int rc = DatabaseConnection::execute(db_, "ROLLBACK;", &message);
  // After some errors SQLite has already rolled back by itself; the data is then as before.
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db_)) rc = SQLITE_OK;
  if (rc != SQLITE_OK) engine::log("DatabaseTransaction: ROLLBACK failed: %d, %s", rc, message.c_str());
  finish();
  return rc;
}

void DatabaseTransaction::finish() {
  // Finalized before the close, because sqlite3_close() refuses a connection that still has
  // statements. Within a session the close leaves the connection open and only the pointer is
  // dropped here.
  for (auto& entry : statements_) sqlite3_finalize(entry.second);
  statements_.clear();
  DatabaseConnection::close(db_);
  db_ = nullptr;
}
