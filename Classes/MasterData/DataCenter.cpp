/*
 * Replaces a master table with freshly parsed data: it takes over the new structure, then drops,
 * creates and refills the table in one transaction. The access object and the table on disk have
 * to describe the same columns, so each failure after the structure changes puts the old structure
 * back.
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
  // The declaration is compared as a whole, so a different spelling or spacing falls through to
  // the empty value.
  if (declaration == "INTEGER PRIMARY KEY NOT NULL" || declaration == "INTEGER NOT NULL") {
    return SqlValue(std::strtoll(text.c_str(), nullptr, 10));
  }
  if (declaration == "TEXT NOT NULL") return SqlValue(text);
  if (declaration == "REAL NOT NULL") return SqlValue(std::strtod(text.c_str(), nullptr));
  return SqlValue();
}

// Column names are quoted, but declarations go in as they stand. They must already be valid SQL,
// so initParam has to accept the structure first.
std::string createStatement(const sqliteDAO& dao) {
  const std::vector<std::string>& columns = dao.getColumns();
  const std::vector<std::string>& types = dao.getTypes();
  std::string sql = "CREATE TABLE " + SqlSyntax::quote(dao.getTableName()) + " (";
  for (size_t i = 0; i < columns.size(); ++i) {
    sql += (i == 0 ? " " : ", ") + SqlSyntax::quote(columns[i]) + " " + types[i];
  }
  return sql + " );";
}

// Three columns give the marks "?,?,?". The marks follow the order of getColumns(), and the values
// are bound in that same order.
std::string insertStatement(const sqliteDAO& dao) {
  std::string names;
  std::string marks;
  for (const std::string& column : dao.getColumns()) {
    names += (names.empty() ? "" : ",") + SqlSyntax::quote(column);
    marks += marks.empty() ? "?" : ",?";
  }
  return "INSERT INTO " + SqlSyntax::quote(dao.getTableName()) + " (" + names + ") VALUES (" + marks + ");";
}

// The drop, the create and every insert on one connection; false (rolled back) on any failure.
bool rewriteInOneTransaction(const sqliteDAO& dao, const Rows& rows) {
  DatabaseTransaction transaction(dao.getDBPath());
  if (transaction.begin() != SQLITE_OK) return false;
  engine::log("SQL : DROP TABLE IF EXISTS %s", dao.getTableName().c_str());
  // SQLite can undo a drop and a create, so the old table comes back if a later step fails. The
  // early returns do not call rollback and rely on the transaction object to do it.
  if (transaction.execute("DROP TABLE IF EXISTS " + SqlSyntax::quote(dao.getTableName()) + ";") != SQLITE_OK ||
      transaction.execute(createStatement(dao)) != SQLITE_OK) {
    return false;
  }
  const std::string insert = insertStatement(dao);
  engine::log("sql:%s", insert.c_str());
  const std::vector<std::string>& types = dao.getTypes();
  std::vector<SqlValue> values(types.size());
  for (const std::vector<std::string>& row : rows) {
    // The vector is reused, so every slot is set again for each row. With four types and a row of
    // three texts, the fourth slot gets an empty value; extra texts are ignored.
    for (size_t k = 0; k < types.size(); ++k) values[k] = k < row.size() ? boundValue(types[k], row[k]) : SqlValue();
    if (transaction.execute(insert, values) != SQLITE_OK) return false;
  }
  return transaction.commit() == SQLITE_OK;
}

struct Structure {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::string> types;
  bool usable = false;
};

Structure structureOf(const sqliteDAO& dao) {
  return {dao.getTableName(), dao.getColumns(), dao.getTypes(), dao.isUsable() && !dao.getColumns().empty()};
}

// Gives the access object back the structure it had, which still matches the table on disk.
void restore(sqliteDAO* dao, const Structure& previous) {
  // An object that had no usable structure before has nothing to go back to and is left as it is.
  if (previous.usable) dao->initParam(previous.name, {previous.columns, previous.types});
}

}  // namespace

bool DataCenter<sqliteDAO*>::dataRegister(sqliteDAO* dao, const std::string& tableName,
                                          const std::map<std::string, Rows>& parsed) {
  // For a table named "Stage" the keys are "StageStructure", which is required, and "StageDetail",
  // which may be absent and then leaves the new table empty.
  auto structure = parsed.find(tableName + "Structure");
  if (dao == nullptr || structure == parsed.end()) {
    engine::log("dataRegister: no structure for %s; the table is left as it was", tableName.c_str());
    return false;
  }
  static const Rows kNoRows;
  auto detail = parsed.find(tableName + "Detail");
  const Rows& rows = detail == parsed.end() ? kNoRows : detail->second;

  // Copied before initParam, which replaces the names and types that a failure would need.
  Structure previous = structureOf(*dao);
  if (!dao->initParam(tableName, structure->second)) {
    restore(dao, previous);
    engine::log("dataRegister: the structure of %s is refused; the table is left as it was", tableName.c_str());
    return false;
  }
  if (!rewriteInOneTransaction(*dao, rows)) {
    restore(dao, previous);
    engine::log("dataRegister: %s could not be rewritten; the table keeps its previous rows", tableName.c_str());
    return false;
  }
  return true;
}
