/*
 * Replaces database tables with the content of a parsed document, all of them or none. Every table
 * is dropped, created again from the structure in the document and filled row by row inside one
 * transaction, followed by the caller's extra statements. The access objects change along with the
 * tables, so their earlier structures are noted first and put back if anything fails. A failure is
 * reported either as the storage's or as the document's, depending on the SQLite code.
 */
#include "MasterData/DataCenter.h"

#include <cstdlib>

#include "Database/DatabaseTransaction.h"
#include "Database/SqlCipher.h"
#include "Database/SqlSyntax.h"
#include "Database/sqliteDAO.h"
#include "base/Log.h"

namespace {

using Rows = DataCenter<sqliteDAO*>::Rows;

// A value text bound as its column's declaration says, as the bulk import has always done:
// integers from the leading digits (so "3.000000" is 3), reals as doubles, texts as they
// are; any other declaration binds nothing.
SqlValue boundValue(const std::string& declaration, const std::string& text) {
  // Declarations are compared as whole strings, so a plain "INTEGER" matches none of them and ends
  // at the empty value. A text without leading digits becomes 0.
  if (declaration == "INTEGER PRIMARY KEY NOT NULL" || declaration == "INTEGER NOT NULL") {
    return SqlValue(std::strtoll(text.c_str(), nullptr, 10));
  }
  if (declaration == "TEXT NOT NULL") return SqlValue(text);
  if (declaration == "REAL NOT NULL") return SqlValue(std::strtod(text.c_str(), nullptr));
  return SqlValue();
}

// Relies on types[i] describing columns[i]; initParam must have set both before this is called.
std::string createStatement(const sqliteDAO& dao) {
  const std::vector<std::string>& columns = dao.getColumns();
  const std::vector<std::string>& types = dao.getTypes();
  std::string sql = "CREATE TABLE " + SqlSyntax::quote(dao.getTableName()) + " (";
  for (size_t i = 0; i < columns.size(); ++i) {
    sql += (i == 0 ? " " : ", ") + SqlSyntax::quote(columns[i]) + " " + types[i];
  }
  return sql + " );";
}

// For columns a, b and c this gives three names and (?,?,?). The marks follow the order of
// getColumns, so values must be bound in that order.
std::string insertStatement(const sqliteDAO& dao) {
  std::string names;
  std::string marks;
  for (const std::string& column : dao.getColumns()) {
    names += (names.empty() ? "" : ",") + SqlSyntax::quote(column);
    marks += marks.empty() ? "?" : ",?";
  }
  return "INSERT INTO " + SqlSyntax::quote(dao.getTableName()) + " (" + names + ") VALUES (" + marks + ");";
}

// Copy of what an access object described before the import. The dao pointer is borrowed, while
// the name and lists are copies that later initParam calls cannot change.
struct Structure {
  sqliteDAO* dao;
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::string> types;
  bool usable;
};

Structure structureOf(sqliteDAO* dao) {
  return {dao, dao->getTableName(), dao->getColumns(), dao->getTypes(), dao->isUsable() && !dao->getColumns().empty()};
}

// Gives the access object back the structure it had, which still matches the table on disk.
void restore(const Structure& previous) {
  if (previous.usable) {
    // An object that had no usable structure gets only its name back, and one without a name is
    // left alone.
    previous.dao->initParam(previous.name, {previous.columns, previous.types});
  } else if (!previous.name.empty()) {
    previous.dao->setTableName(previous.name);
  }
}

// What the database itself failed at, as opposed to what the document asked of it.
bool isStorageCode(int code) {
  // The low byte of an extended SQLite code is its primary code: SQLITE_IOERR_READ is 266, and 266
  // & 0xff is 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_PROTOCOL:
      return true;
    // Everything else, such as a constraint violation or SQLITE_MISUSE, is put down to the
    // document.
    default:
      return false;
  }
}

ImportResult failure(int code, const std::string& what) {
  return isStorageCode(code) ? ImportResult::storageFailed(what) : ImportResult::refused(what);
}

}  // namespace

// Works inside the caller's transaction and neither commits nor rolls back. On failure it fills
// fault and returns the code, and the access object may already carry the new structure;
// registerAll puts that right.
int DataCenter<sqliteDAO*>::dataRegister(DatabaseTransaction& transaction, sqliteDAO* dao, const std::string& tableName,
                                         const Parsed& parsed, std::string* fault) {
  auto structure = parsed.find(tableName + "Structure");
  if (dao == nullptr || structure == parsed.end()) {
    *fault = tableName + ": no structure";
    return SQLITE_MISUSE;
  }
  // Gives the reference below something lasting to bind to. A document with a structure but no
  // detail is valid and produces an empty table.
  static const Rows kNoRows;
  auto detail = parsed.find(tableName + "Detail");
  const Rows& rows = detail == parsed.end() ? kNoRows : detail->second;
  // Has to precede the SQL, because both statement builders read names and types from the access
  // object.
  if (!dao->initParam(tableName, structure->second)) {
    *fault = tableName + ": the structure is refused";
    return SQLITE_MISUSE;
  }
  engine::log("SQL : DROP TABLE IF EXISTS %s", tableName.c_str());
  int rc = transaction.execute("DROP TABLE IF EXISTS " + SqlSyntax::quote(tableName) + ";");
  if (rc == SQLITE_OK) rc = transaction.execute(createStatement(*dao));
  if (rc != SQLITE_OK) {
    *fault = engine::formatString("%s: the table could not be created (%d)", tableName.c_str(), rc);
    return rc;
  }
  const std::string insert = insertStatement(*dao);
  engine::log("sql:%s", insert.c_str());
  const std::vector<std::string>& types = dao->getTypes();
  // One buffer is reused for all rows, so each pass must set every element or a value of the
  // previous row would remain.
  std::vector<SqlValue> values(types.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    // The structure sets the width: with three columns, a row of two values gets an empty third
    // one, and a row of five loses its last two.
    for (size_t k = 0; k < types.size(); ++k)
      values[k] = k < rows[r].size() ? boundValue(types[k], rows[r][k]) : SqlValue();
    rc = transaction.execute(insert, values);
    if (rc != SQLITE_OK) {
      *fault = engine::formatString("%s: row %zu could not be inserted (%d)", tableName.c_str(), r, rc);
      return rc;
    }
  }
  return SQLITE_OK;
}

ImportResult DataCenter<sqliteDAO*>::registerAll(const std::map<std::string, sqliteDAO*>& tables, const Parsed& parsed,
                                                 const std::vector<Statement>& also) {
  if (tables.empty()) return ImportResult::refused("the document kind has no tables");
  std::vector<Structure> previous;
  for (const auto& entry : tables) {
    // Null entries are skipped here and refused later by dataRegister.
    if (entry.second) previous.push_back(structureOf(entry.second));
  }
  // All tables go to the database of the first entry, since one transaction cannot span several
  // connections.
  DatabaseTransaction transaction(tables.begin()->second ? tables.begin()->second->getDBPath()
                                                         : sqliteDAO::defaultDBPath());
  int rc = transaction.begin();
  std::string fault = rc == SQLITE_OK ? "" : engine::formatString("the transaction could not begin (%d)", rc);
  // Testing rc in the condition stops at the first failing table and also skips the loop when the
  // transaction did not begin.
  for (auto entry = tables.begin(); rc == SQLITE_OK && entry != tables.end(); ++entry) {
    rc = dataRegister(transaction, entry->second, entry->first, parsed, &fault);
  }
  for (size_t i = 0; rc == SQLITE_OK && i < also.size(); ++i) {
    rc = transaction.execute(also[i].sql, also[i].values);
    // The caller's own statements carry no document content: their failure is the storage's.
    if (rc != SQLITE_OK) {
      fault = engine::formatString("%s failed (%d)", also[i].sql.c_str(), rc);
      // Any other code becomes an I/O error so that failure() reports it as the storage's. The
      // fault text was built before this and keeps the real code.
      if (!isStorageCode(rc)) rc = SQLITE_IOERR;
    }
  }
  if (rc == SQLITE_OK) {
    rc = transaction.commit();
    if (rc != SQLITE_OK) fault = engine::formatString("the commit failed (%d)", rc);
  }
  if (rc == SQLITE_OK) return ImportResult::imported();
  // A failed BEGIN leaves nothing to undo, while a failed COMMIT can leave the transaction open,
  // so its state is asked for.
  if (transaction.isActive()) transaction.rollback();
  // The rollback brought the old tables back on disk, so the access objects must describe those
  // again.
  for (const Structure& structure : previous) restore(structure);
  engine::log("dataRegister: nothing is imported, every table is left as it was: %s", fault.c_str());
  return failure(rc, fault);
}
