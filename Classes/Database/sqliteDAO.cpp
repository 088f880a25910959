/*
 * Builds and runs the SQL for one table per object. Each public operation on the file opens its
 * own connection and closes it before returning, so no handle is kept between calls. A table name
 * or structure is checked when it is set, and checkUsable() stops an operation before its SQL runs
 * if that check failed. Single writes meet in runBound() and row reads in queryInto(), which also
 * tells the observer about failed reads. The BySentence methods paste the caller's text into the
 * SQL; the ByValues methods bind values and splice only checked names.
 */
#include "Database/sqliteDAO.h"

#include <algorithm>
#include <boost/algorithm/string/join.hpp>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseTransaction.h"
#include "Database/SqlSyntax.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {
constexpr const char* kDatabaseFileName = "tavisu.db";
// Far below SQLite's own limit, so a refused count never gets as far as a dropped table.
constexpr size_t kMaxColumns = 500;

// The order has to match kTable and builtInSchemas(). initSqlite() names the generic objects from
// this list while the table classes take their names from the schemas, and both must reach the
// same table.
const char* const kTableNames[kTableCount] = {
    "game_master",       "area",        "banner_image",     "character",        "gacha",          "gacha_event",
    "gacha_probability", "gacha_title", "local_push",       "parameter_number", "s_code",         "stage",
    "stage_event",       "tiled",       "tiled_event",      "user_area",        "user_character", "user_review",
    "user_s_code",       "user_stage",  "user_stage_event", "user_status",      "version_master", "word"};

// One observer serves all objects of the process; while it is null, failed reads are only logged.
sqliteDAO::ReadFailureObserver readFailureObserver = nullptr;

// Closes the connection of an operation on every path out of it.
struct ConnectionCloser {
  // In a scope that also has an SqlStatement, the Connection is declared first, so it is destroyed
  // last: SQLite wants statements finalized before their connection closes.
  void operator()(sqlite3* db) const { DatabaseConnection::close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

std::string quotedList(const std::vector<std::string>& names, const char* separator) {
  std::vector<std::string> quoted;
  for (const std::string& name : names) quoted.push_back(SqlSyntax::quote(name));
  return boost::algorithm::join(quoted, separator);
}

// A count of 3 gives "?,?,?".
std::string placeholders(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
  return text;
}

// How the bulk import binds a column, chosen by its exact declaration.
enum class Binding { kInteger, kText, kReal, kNone };

// Spelling counts here, unlike in SqlSyntax: "integer not null" or "INTEGER NOT NULL DEFAULT 0" is
// a valid declaration but gives kNone.
Binding bindingFor(const std::string& declaration) {
  if (declaration == "INTEGER PRIMARY KEY NOT NULL" || declaration == "INTEGER NOT NULL") return Binding::kInteger;
  if (declaration == "TEXT NOT NULL") return Binding::kText;
  if (declaration == "REAL NOT NULL") return Binding::kReal;
  return Binding::kNone;
}

// An imported text as the value its column declares; a column of another declaration stays null.
SqlValue importValue(Binding binding, const std::string& text) {
  switch (binding) {
    case Binding::kInteger:
      // Text that does not start with a number becomes 0, "12abc" becomes 12, and a number too
      // large is clamped to the range of long long.
      return SqlValue(std::strtoll(text.c_str(), nullptr, 10));
    case Binding::kText:
      return SqlValue(text);
    case Binding::kReal:
      return SqlValue(std::strtod(text.c_str(), nullptr));
    case Binding::kNone:
      break;
  }
  return SqlValue();
}

std::vector<std::string> namesOf(const SqlConditions& first, const SqlConditions& second = {}) {
  std::vector<std::string> names;
  for (const auto& pair : first) names.push_back(pair.first);
  for (const auto& pair : second) names.push_back(pair.first);
  return names;
}

// Why a structure cannot reach SQL, or "" when it can.
std::string structureFault(const std::string& name, const std::vector<std::string>& names,
                           const std::vector<std::string>& declarations) {
  if (!SqlSyntax::isTableName(name)) return "the table name is not a plain identifier";
  // Must come before the loop, which indexes declarations by the position of the name. Refusing an
  // empty list also means an accepted structure has a columns[0], which createTable() and
  // getDataById() use.
  if (names.empty() || names.size() != declarations.size()) return "names and declarations do not pair up";
  if (names.size() > kMaxColumns) return "too many columns";
  std::set<std::string> seen;
  int primaryKeys = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!SqlSyntax::isPlainIdentifier(names[i]))
      return engine::formatString("column %zu: the name is not a plain identifier", i);
    std::string folded;
    // SQLite compares column names without regard to case, so "Coin" and "coin" in one table would
    // clash. Folding finds that before any SQL is built.
    for (char c : names[i]) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!seen.insert(folded).second) return engine::formatString("column %zu: the name is repeated", i);
    if (!SqlSyntax::isColumnDeclaration(declarations[i]))
      return engine::formatString("column %zu: the declaration is refused", i);
    // Adds 0 or 1. The declaration has passed isColumnDeclaration() by now, as
    // declaresPrimaryKey() expects.
    primaryKeys += SqlSyntax::declaresPrimaryKey(declarations[i]);
  }
  if (primaryKeys > 1) return "more than one primary key";
  return "";
}
}  // namespace

const char* tableNameOf(kTable table) {
  int index = static_cast<int>(table);
  return index >= 0 && index < kTableCount ? kTableNames[index] : "";
}

sqliteDAO::sqliteDAO() : dbPath(defaultDBPath()) { engine::log("path:%s", dbPath.c_str()); }

sqliteDAO::~sqliteDAO() = default;

sqliteDAO* sqliteDAO::getInstance(kTable table) {
  // Never destroyed, like the objects it holds.
  static auto* instances = new std::map<kTable, sqliteDAO*>();
  // The reference points into the map, so a new entry starts as null and the assignment below
  // stores the object in it. Such an object gets its path and table name from initSqlite(); that
  // alone gives it no columns, so createTable() and getDataById() on it also need a structure.
  sqliteDAO*& instance = (*instances)[table];
  if (!instance) instance = new sqliteDAO();
  return instance;
}

void sqliteDAO::setReadFailureObserver(ReadFailureObserver observer) { readFailureObserver = observer; }

std::string sqliteDAO::defaultDBPath() {
  // The file name is appended as it stands, so the writable path has to end with a slash.
  return engine::FileUtils::getInstance().getWritablePath() + kDatabaseFileName;
}

int sqliteDAO::sqliteOpen(sqlite3** connection) const { return DatabaseConnection::open(dbPath, connection); }

// A refused name leaves the earlier binding in force. An accepted one changes the name only:
// columns and types stay as they were, so after a refused structure they are still empty.
bool sqliteDAO::setTableName(const std::string& name) {
  if (!SqlSyntax::isTableName(name)) {
    engine::log("sqliteDAO: refused table name (not a plain identifier)");
    return false;
  }
  tableName = name;
  // A fresh binding to a table by name: a refused structure no longer stands in its way.
  refused_ = false;
  return true;
}

// Takes the whole structure or none of it. Columns and types are replaced together, which keeps
// them the same length for the loops that index both.
bool sqliteDAO::setStructure(const std::string& name, const std::vector<std::string>& names,
                             const std::vector<std::string>& declarations) {
  std::string fault = structureFault(name, names, declarations);
  if (!fault.empty()) {
    // A name that failed the check is not written to the log, only the reason.
    engine::log("sqliteDAO: structure of %s refused, the table is left as it is: %s",
                SqlSyntax::isTableName(name) ? name.c_str() : "(unnamed)", fault.c_str());
    // From here checkUsable() refuses every operation that asks it, including dropTable() and the
    // imports, so a bad structure cannot cost the stored table its rows. setTableName() or a valid
    // structure lifts this.
    refused_ = true;
    // Kept so that later refusals can name the table; isUsable() stays false through refused_.
    if (SqlSyntax::isTableName(name)) tableName = name;
    columns.clear();
    types.clear();
    return false;
  }
  refused_ = false;
  tableName = name;
  columns = names;
  types = declarations;
  return true;
}

// Element 0 holds the names and element 1 the declarations. A missing element counts as an empty
// list, which setStructure() refuses.
bool sqliteDAO::initParam(const std::string& name, const TableStructure& structure) {
  static const std::vector<std::string> kNone;
  return setStructure(name, structure.size() > 0 ? structure[0] : kNone, structure.size() > 1 ? structure[1] : kNone);
}

bool sqliteDAO::isUsable() const { return !refused_ && SqlSyntax::isTableName(tableName); }

// With needsColumns a bare name is not enough. After setTableName() following a refused structure,
// deleteByValues() runs again while createTable() is still turned away.
bool sqliteDAO::checkUsable(const char* operation, bool needsColumns) const {
  if (isUsable() && (!needsColumns || !columns.empty())) return true;
  engine::log("sqliteDAO: %s refused for %s: no valid table structure", operation,
              tableName.empty() ? "(unnamed)" : tableName.c_str());
  return false;
}

// For names that come from a caller and not from the checked structure; they go between double
// quotes in the SQL, where a quote inside would end the identifier.
bool sqliteDAO::namesArePlain(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    if (!SqlSyntax::isPlainIdentifier(name)) {
      engine::log("sqliteDAO: refused column name for %s (not a plain identifier)", tableName.c_str());
      return false;
    }
  }
  return true;
}

bool sqliteDAO::existTable(sqlite3* connection) const {
  SqlStatement statement(connection, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name= ?;");
  // A failure here reads as "no such table"; createTable() then tries CREATE TABLE, and that
  // statement reports the error.
  if (!statement.ok() || statement.bindAll({tableName}) != SQLITE_OK) return false;
  return sqlite3_step(statement.get()) == SQLITE_ROW && sqlite3_column_int(statement.get(), 0) > 0;
}

// Can be called at every launch: a missing table is created, an existing one is extended by the
// columns it lacks. Once the table is known to exist the result is 0, whatever became of the added
// columns; a failed ALTER shows only in the log.
int sqliteDAO::createTable() {
  if (!checkUsable("createTable", true)) return SQLITE_MISUSE;
  sqlite3* raw = nullptr;
  int rc = sqliteOpen(&raw);
  if (rc != SQLITE_OK) {
    engine::log("データベース作成失敗");
    return rc;
  }
  Connection db(raw);
  if (!existTable(raw)) {
    std::string sql = engine::formatString("CREATE TABLE %s ( %s %s ", SqlSyntax::quote(tableName).c_str(),
                                           SqlSyntax::quote(columns[0]).c_str(), types[0].c_str());
    // The first column is already in the text, without a comma. For gacha the result is: CREATE
    // TABLE "gacha" ( "id" INTEGER PRIMARY KEY NOT NULL , "coin" INTEGER NOT NULL DEFAULT 0 );
    for (size_t i = 1; i < columns.size(); ++i) {
      sql += engine::formatString(", %s %s ", SqlSyntax::quote(columns[i]).c_str(), types[i].c_str());
    }
    sql += ");";
    std::string message;
    rc = DatabaseConnection::execute(raw, sql, &message);
    if (rc != SQLITE_OK) {
      engine::log("失敗 create　:%d ，原因:%s\n", rc, message.c_str());
      return rc;
    }
  } else if (!isLackingForColumns(raw)) {
    engine::log("%sは既にある", tableName.c_str());
  }
  return 0;
}

// Also adds the columns it finds lacking. Only the number of columns is compared, not their names:
// a table with 3 columns and a structure of 5 gets columns[3] and columns[4]. A column inserted in
// the middle of the structure would therefore add the wrong one.
bool sqliteDAO::isLackingForColumns(sqlite3* connection) {
  if (!checkUsable("isLackingForColumns", true)) return false;
  // This statement is prepared but not stepped; preparing it is enough to learn the column count,
  // so no row is read.
  std::string probe = engine::formatString("select * from %s where %s = 1", SqlSyntax::quote(tableName).c_str(),
                                           SqlSyntax::quote(columns[0]).c_str());
  engine::log("sql:%s", probe.c_str());
  size_t current = 0;
  {
    // The inner block finalizes the statement before ALTER TABLE changes the table it was prepared
    // on.
    SqlStatement statement(connection, probe);
    if (statement.ok()) current = static_cast<size_t>(sqlite3_column_count(statement.get()));
  }
  if (current == columns.size()) return false;
  for (size_t i = current; i < columns.size(); ++i) {
    std::string sql = engine::formatString("ALTER TABLE %s ADD COLUMN %s %s;", SqlSyntax::quote(tableName).c_str(),
                                           SqlSyntax::quote(columns[i]).c_str(), types[i].c_str());
    std::string message;
    int rc = DatabaseConnection::execute(connection, sql, &message);
    if (rc != SQLITE_OK) {
      engine::log("sql:%s", sql.c_str());
      engine::log("失敗 alter　:%d ，原因:%s\n", rc, message.c_str());
      // Stopping keeps the count usable as a position. If columns[3] failed and columns[4] were
      // still added, the next launch would find 4 columns, start at index 4 and pass over
      // columns[3] for good.
      break;
    }
    engine::log("[ALTER TABLE]::%d番目のカラム追加成功", static_cast<int>(i));
  }
  // Says that the counts differed, not that every column was added. A table with more columns than
  // the structure also ends here, without a pass through the loop.
  return true;
}

// The argument is a position in columns, counted from 0.
int sqliteDAO::alterTable(int i) {
  if (!checkUsable("alterTable", true)) return SQLITE_MISUSE;
  if (i < 0 || static_cast<size_t>(i) >= columns.size()) return SQLITE_RANGE;
  std::string sql = engine::formatString("ALTER TABLE %s ADD COLUMN %s %s;", SqlSyntax::quote(tableName).c_str(),
                                         SqlSyntax::quote(columns[i]).c_str(), types[i].c_str());
  return runSentence(sql);
}

// A table that is not there counts as dropped and gives 0. A failed open gives 1 and not its
// SQLite code.
int sqliteDAO::dropTable() {
  if (!checkUsable("dropTable")) return SQLITE_MISUSE;
  sqlite3* raw = nullptr;
  if (sqliteOpen(&raw) != SQLITE_OK) {
    engine::log("OPEN WRONG");
    return 1;
  }
  Connection db(raw);
  if (!existTable(raw)) {
    engine::log("%sは存在していない", tableName.c_str());
    return 0;
  }
  std::string sql = engine::formatString("DROP TABLE %s ", SqlSyntax::quote(tableName).c_str());
  engine::log("SQL : %s", sql.c_str());
  std::string message;
  int rc = DatabaseConnection::execute(raw, sql, &message);
  if (rc != SQLITE_OK) engine::log("失敗 create　:%d ，原因:%s\n", rc, message.c_str());
  return rc;
}

// Imports all rows or none, in one transaction. The result is just 0 or 1; the SQLite code of a
// failure is found in the log.
int sqliteDAO::insertParseData(const std::vector<std::vector<std::string>>& rows) {
  if (!checkUsable("insertParseData", true)) return 1;
  DatabaseTransaction transaction(dbPath);
  if (int rc = transaction.begin(); rc != SQLITE_OK) {
    engine::log("BEGINの失敗 : %d", rc);
    return 1;
  }
  const std::string sql = "INSERT INTO " + SqlSyntax::quote(tableName) + " (" + quotedList(columns, ",") +
                          ") VALUES (" + placeholders(columns.size()) + ");";
  engine::log("sql:%s", sql.c_str());
  // The first row sets how many values a row gives; a shorter row leaves the rest null.
  const size_t width = rows.empty() ? 0 : std::min(rows[0].size(), columns.size());
  std::vector<Binding> bindings;
  // Chosen once per column and reused for each row. The index stays in range because width is at
  // most columns.size(), and types has the same length.
  for (size_t k = 0; k < width; ++k) bindings.push_back(bindingFor(types[k]));
  std::vector<SqlValue> values(width);
  for (const std::vector<std::string>& row : rows) {
    // Each position is written anew for every row, so nothing carries over from the row before. If
    // the first row has 3 values, a later row of 5 loses its last 2 and a row of 2 gets a null
    // third.
    for (size_t k = 0; k < width; ++k) values[k] = k < row.size() ? importValue(bindings[k], row[k]) : SqlValue();
    if (int rc = transaction.execute(sql, values); rc != SQLITE_OK) {
      engine::log("SQL実行失敗 : %d , 原因：%s", rc, sqlite3_errmsg(transaction.connection()));
      return 1;  // the transaction rolls back as it goes
    }
  }
  if (int rc = transaction.commit(); rc != SQLITE_OK) {
    engine::log("コミット失敗 : %d", rc);
    return 1;
  }
  return 0;
}

int sqliteDAO::runSentence(const std::string& sql) { return runBound(sql, {}); }

// Prepare, bind and run each go ahead only if the step before succeeded, so the code returned is
// that of the first failure.
int sqliteDAO::runBound(const std::string& sql, const std::vector<SqlValue>& values) {
  sqlite3* raw = nullptr;
  int rc = sqliteOpen(&raw);
  if (rc != SQLITE_OK) {
    engine::log("OPEN WRONG");
    return rc;
  }
  Connection db(raw);
  engine::log("SQL : %s", sql.c_str());
  SqlStatement statement(raw, sql);
  rc = statement.code();
  if (rc == SQLITE_OK) rc = statement.bindAll(values);
  if (rc == SQLITE_OK) rc = statement.run();
  // SQLITE_DONE is how a finished statement reports success; callers are given SQLITE_OK for it.
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK) {
    engine::log("失敗 : %d , 原因：%s", rc, sqlite3_errmsg(raw));
  } else {
    engine::log("OK! %d, %s", rc, sqlite3_errstr(rc));
  }
  return rc;
}

// Both texts enter the SQL unchanged, for example "id, coin" and "1, 5", so the caller has to
// quote text literals. Values from outside the program belong in replaceByValues().
int sqliteDAO::replaceBySentence(const std::string& columnsText, const std::string& valuesText) {
  if (!checkUsable("replaceBySentence")) return SQLITE_MISUSE;
  return runSentence(engine::formatString("REPLACE INTO %s (%s) VALUES (%s);", SqlSyntax::quote(tableName).c_str(),
                                          columnsText.c_str(), valuesText.c_str()));
}

int sqliteDAO::insertDataBySentence(const std::string& columnsText, const std::string& valuesText) {
  if (!checkUsable("insertDataBySentence")) return SQLITE_MISUSE;
  return runSentence(engine::formatString("insert into %s ( %s ) values ( %s )", SqlSyntax::quote(tableName).c_str(),
                                          columnsText.c_str(), valuesText.c_str()));
}

// An empty whereText updates every row of the table.
int sqliteDAO::updateBySentence(const std::string& setText, const std::string& whereText) {
  if (!checkUsable("updateBySentence")) return SQLITE_MISUSE;
  std::string table = SqlSyntax::quote(tableName);
  return runSentence(whereText.empty() ? engine::formatString("UPDATE %s  SET %s", table.c_str(), setText.c_str())
                                       : engine::formatString("UPDATE %s  SET %s WHERE %s", table.c_str(),
                                                              setText.c_str(), whereText.c_str()));
}

// An empty whereText leaves a bare WHERE, which SQLite rejects, so nothing is deleted. To empty a
// table, call deleteByValues() without conditions.
int sqliteDAO::deleteBySentence(const std::string& whereText) {
  if (!checkUsable("deleteBySentence")) return SQLITE_MISUSE;
  return runSentence(
      engine::formatString("DELETE FROM %s WHERE %s;", SqlSyntax::quote(tableName).c_str(), whereText.c_str()));
}

// REPLACE deletes the row with the same key and inserts a new one, so columns not named here go
// back to their defaults. To change some columns of a row and keep the rest, use updateByValues().
int sqliteDAO::replaceByValues(const std::vector<std::string>& names, const std::vector<SqlValue>& values) {
  if (!checkUsable("replaceByValues") || !namesArePlain(names)) return SQLITE_MISUSE;
  if (names.empty() || names.size() != values.size()) return SQLITE_RANGE;
  return runBound("REPLACE INTO " + SqlSyntax::quote(tableName) + " (" + quotedList(names, ",") + ") VALUES (" +
                      placeholders(values.size()) + ");",
                  values);
}

// Unlike replaceByValues(), this fails with a constraint error when the key is already present,
// and the stored row stays.
int sqliteDAO::insertByValues(const std::vector<std::string>& names, const std::vector<SqlValue>& values) {
  if (!checkUsable("insertByValues") || !namesArePlain(names)) return SQLITE_MISUSE;
  if (names.empty() || names.size() != values.size()) return SQLITE_RANGE;
  return runBound("INSERT INTO " + SqlSyntax::quote(tableName) + " (" + quotedList(names, ",") + ") VALUES (" +
                      placeholders(values.size()) + ");",
                  values);
}

// Appends each value as its "?" is written, so the order of both agrees. Conditions on id and coin
// give: WHERE "id" = ? AND "coin" = ?. No conditions give "", which means all rows. A null value
// matches no row, since in SQL nothing equals NULL.
std::string sqliteDAO::whereClause(const SqlConditions& where, std::vector<SqlValue>* values) const {
  std::string clause;
  for (const auto& [name, value] : where) {
    clause += (clause.empty() ? " WHERE " : " AND ") + SqlSyntax::quote(name) + " = ?";
    values->push_back(value);
  }
  return clause;
}

int sqliteDAO::updateByValues(const SqlConditions& set, const SqlConditions& where) {
  if (!checkUsable("updateByValues") || !namesArePlain(namesOf(set, where))) return SQLITE_MISUSE;
  if (set.empty()) return SQLITE_RANGE;
  std::vector<SqlValue> values;
  std::string sql = "UPDATE " + SqlSyntax::quote(tableName) + " SET ";
  for (size_t i = 0; i < set.size(); ++i) {
    sql += (i ? ", " : "") + SqlSyntax::quote(set[i].first) + " = ?";
    // The SET values have to be in the list before whereClause() adds its own, because parameters
    // are numbered from left to right through the statement.
    values.push_back(set[i].second);
  }
  sql += whereClause(where, &values) + ";";
  return runBound(sql, values);
}

int sqliteDAO::deleteByValues(const SqlConditions& where) {
  if (!checkUsable("deleteByValues") || !namesArePlain(namesOf(where))) return SQLITE_MISUSE;
  std::vector<SqlValue> values;
  // The values are filled in while the first argument is being built. That works in either order
  // of evaluation because runBound() takes the list by reference; passed by value, it might be
  // copied while still empty. Without conditions every row is deleted.
  return runBound("DELETE FROM " + SqlSyntax::quote(tableName) + whereClause(where, &values) + ";", values);
}

// Drops the code, so an empty result means either no match or a failure. Where the difference
// matters, use the getAllData() that returns a code.
DBRows sqliteDAO::query(const std::string& sql, const std::vector<SqlValue>& values, int limit) {
  DBRows rows;
  queryInto(sql, values, limit, &rows);
  return rows;
}

int sqliteDAO::queryInto(const std::string& sql, const std::vector<SqlValue>& values, int limit, DBRows* rows) {
  // Cleared before the first check, so a refused or failed call cannot leave the caller with rows
  // from an earlier one.
  rows->clear();
  if (!checkUsable("query")) return SQLITE_MISUSE;
  sqlite3* raw = nullptr;
  int rc = sqliteOpen(&raw);
  if (rc != SQLITE_OK) {
    engine::log("DBopen失敗");
    return rc;
  }
  Connection db(raw);
  SqlStatement statement(raw, sql);
  rc = statement.code();
  if (rc == SQLITE_OK) rc = statement.bindAll(values);
  if (rc == SQLITE_OK && !statement.readRows(rows, limit)) rc = sqlite3_errcode(raw);
  if (rc != SQLITE_OK) {
    // Half a result would pass for the whole table.
    engine::log("失敗 : %d , 原因：%s", rc, sqlite3_errmsg(raw));
    rows->clear();
    // Told about failures to prepare, bind or read. A refused operation or a file that does not
    // open returns earlier and is not reported here.
    if (readFailureObserver) readFailureObserver(tableName, rc);
  }
  return rc;
}

// The name is put into the text before it is checked, but queryInto() refuses an unusable object
// before the text reaches SQLite.
DBRows sqliteDAO::getAllData() { return query("select * from " + SqlSyntax::quote(tableName), {}, 0); }

int sqliteDAO::getAllData(DBRows* rows) {
  return queryInto("select * from " + SqlSyntax::quote(tableName), {}, 0, rows);
}

// Looks in the first column, whatever it is called, so for user_stage the id is a stageId. That
// column is the primary key in the built-in schemas, so one row is enough. The row is empty when
// there is no match and also when the read fails.
DBRow sqliteDAO::getDataById(long long id) {
  if (!checkUsable("getDataById", true)) return {};
  DBRows rows = query(engine::formatString("select * from %s where %s = ?", SqlSyntax::quote(tableName).c_str(),
                                           SqlSyntax::quote(columns[0]).c_str()),
                      {id}, 1);
  return rows.empty() ? DBRow() : rows.front();
}

// Reads the whole row to return one column. A missing row, an unknown column and a stored empty
// text all give "".
std::string sqliteDAO::getOneDataById(long long id, const std::string& column) {
  DBRow row = getDataById(id);
  auto it = row.find(column);
  return it == row.end() ? "" : it->second;
}

DBRows sqliteDAO::getDataBySentence(const std::string& whereText, int limit) {
  std::string sql =
      engine::formatString("select * from %s where %s", SqlSyntax::quote(tableName).c_str(), whereText.c_str());
  // The limit goes into the SQL, so query() is passed 0; a limit of 0 or less adds nothing and all
  // matches are returned.
  if (limit > 0) sql += engine::formatString(" limit %d", limit);
  return query(sql, {}, 0);
}

DBRows sqliteDAO::getDataByValues(const SqlConditions& where, int limit) {
  // The column names are checked here, before they are quoted into the text; the table itself is
  // checked later, in queryInto().
  if (!namesArePlain(namesOf(where))) return {};
  std::vector<SqlValue> values;
  std::string sql = "select * from " + SqlSyntax::quote(tableName) + whereClause(where, &values);
  if (limit > 0) sql += engine::formatString(" limit %d", limit);
  return query(sql, values, 0);
}

// Needs at least one condition, since the text always contains "where". The values are bound as
// text, yet "3" still finds the number 3 in an INTEGER column, because SQLite applies the column's
// numeric affinity to the text before comparing.
DBRows sqliteDAO::getDataByCondition(const std::map<std::string, std::string>& conditions) {
  SqlConditions where;
  std::vector<std::string> pieces;
  for (const auto& [name, value] : conditions) {
    where.emplace_back(name, value);
    // Names and values are collected in the same pass over the map, so the nth "?" belongs to the
    // nth value.
    pieces.push_back(engine::formatString(" %s = ? ", SqlSyntax::quote(name).c_str()));
  }
  if (!namesArePlain(namesOf(where))) return {};
  std::string sql = engine::formatString("select * from %s where %s", SqlSyntax::quote(tableName).c_str(),
                                         boost::algorithm::join(pieces, " and ").c_str());
  engine::log("sql : %s", sql.c_str());
  std::vector<SqlValue> values;
  for (const auto& pair : where) values.push_back(pair.second);
  return query(sql, values, 0);
}

// Returns -1 when the file cannot be opened and 0 when the object is refused or the count cannot
// be read, so 0 is no proof of an empty table.
int sqliteDAO::countAlldata() {
  if (!checkUsable("countAlldata")) return 0;
  sqlite3* raw = nullptr;
  if (sqliteOpen(&raw) != SQLITE_OK) return -1;
  Connection db(raw);
  // count(*): not every table has an id column (user_stage keys on stageId).
  SqlStatement statement(raw, "select count(*) from " + SqlSyntax::quote(tableName));
  if (!statement.ok() || sqlite3_step(statement.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int(statement.get(), 0);
}

// Expects records named data1, data2 and so on under "dict", with "dataNum" as the highest number
// to try. There is no transaction around the loop: each row is committed on its own, and a row
// that fails is logged while the others stay.
void sqliteDAO::insertFromPlist(const std::string& path) {
  if (!checkUsable("insertFromPlist", true)) return;
  engine::ValueMap plist = engine::FileUtils::getInstance().getValueMapFromFile(path);
  long long count = engine::valueAt(plist, "dataNum").asInt64();
  const engine::ValueMap& records = engine::valueAt(plist, "dict").asValueMap();
  sqlite3* raw = nullptr;
  if (sqliteOpen(&raw) != SQLITE_OK) {
    engine::log("OPEN WRONG");
    return;
  }
  Connection db(raw);
  std::string sql = "insert into " + SqlSyntax::quote(tableName) + " (" + quotedList(columns, ",") + ")  values ( " +
                    placeholders(columns.size()) + " )";
  size_t found = 0;
  // Ends once every record has been found, so a dataNum far above the real number costs no extra
  // passes. With dataNum 9 and only data1 and data3, i = 2 is skipped and the loop stops after i =
  // 3.
  for (long long i = 1; i <= count && found < records.size(); ++i) {
    auto it = records.find(engine::formatString("data%lld", i));
    if (it == records.end()) continue;
    ++found;
    std::vector<SqlValue> values;
    // Everything is bound as text; on storing, SQLite turns "5" into the number 5 in an INTEGER
    // column.
    for (const engine::Value& value : it->second.asValueVector()) values.emplace_back(value.asString());
    // Makes the list fit the placeholders: missing values become null and surplus ones are
    // dropped.
    values.resize(columns.size());
    SqlStatement statement(raw, sql);
    int rc = statement.code();
    if (rc == SQLITE_OK) rc = statement.bindAll(values);
    if (rc == SQLITE_OK) rc = statement.run();
    if (rc != SQLITE_DONE) engine::log("失敗 : %d , 原因：%s", rc, sqlite3_errmsg(raw));
  }
}

void sqliteDAO::dumpRecord(const DBRow& row, const std::string& title) {
  engine::log("[DUMP_RECORD]-------------> %s", title.c_str());
  for (const auto& [key, value] : row) engine::log("key[%s] value[%s]", key.c_str(), value.c_str());
  engine::log("[DUMP_RECORD]<-------------");
}

// Logs one line per value, two around each row and two around the table: 10 rows of 3 columns make
// 30 + 20 + 2 = 52 calls.
void sqliteDAO::dumpTable(const DBRows& rows, const std::string& title) {
  engine::log("\n[DUMP]-------------> %s", title.c_str());
  for (const DBRow& row : rows) {
    engine::log("    [DUMP RECORD]-------->");
    for (const auto& [key, value] : row) engine::log("    key[%s] value[%s]", key.c_str(), value.c_str());
    engine::log("    [DUMP RECORD]--------<");
  }
  engine::log("[DUMP]<------------- %s\n", title.c_str());
}
