/*
 * Keeps one current session per thread, through which DatabaseConnection finds the connection to
 * share.
 */
#include "Database/DatabaseSession.h"

namespace {
thread_local DatabaseSession* current = nullptr;
}  // namespace

DatabaseSession::DatabaseSession(const std::string& path) : path_(path) {
  if (!current) current = this;  // one inside another stays inert
}

DatabaseSession::~DatabaseSession() {
  // An inert inner session ends here, leaving the outer one's connection open.
  if (current != this) return;
  current = nullptr;
  if (connection_) sqlite3_close(connection_);
}

DatabaseSession* DatabaseSession::of(const std::string& path) {
  return current && current->path_ == path ? current : nullptr;
}

bool DatabaseSession::holds(sqlite3* db) { return db && current && current->connection_ == db; }
