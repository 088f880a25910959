/*
 * Picks the SQLite bind call by the value's type; a null leaves the switch for the last call. Text
 * is bound by length, so embedded zero bytes are kept.
 */
#include "Database/SqlValue.h"

#include "Database/SqlCipher.h"

int SqlValue::bind(sqlite3_stmt* statement, int index) const {
  switch (type_) {
    case Type::kInteger:
      return sqlite3_bind_int64(statement, index, integer_);
    case Type::kReal:
      return sqlite3_bind_double(statement, index, real_);
    case Type::kText:
      return sqlite3_bind_text(statement, index, text_.data(), static_cast<int>(text_.size()), SQLITE_TRANSIENT);
    case Type::kNull:
      break;
  }
  return sqlite3_bind_null(statement, index);
}
