#pragma once
#include <map>
#include <string>
#include <vector>

#include "Database/SqlValue.h"

struct sqlite3;

// The 24 tables, by their fixed numbers.
enum class kTable : int {
  game_master = 0,
  area = 1,
  banner_image = 2,
  character = 3,
  gacha = 4,
  gacha_event = 5,
  gacha_probability = 6,
  gacha_title = 7,
  local_push = 8,
  parameter_number = 9,
  s_code = 10,
  stage = 11,
  stage_event = 12,
  tiled = 13,
  tiled_event = 14,
  user_area = 15,
  user_character = 16,
  user_review = 17,
  user_s_code = 18,
  user_stage = 19,
  user_stage_event = 20,
  user_status = 21,
  version_master = 22,
  word = 23,
};
constexpr int kTableCount = 24;
// "game_master" ... "word"; "" for a value outside the enumeration.
const char* tableNameOf(kTable table);

// A row: column name -> the database's text form of the value. A result set keeps the
// database's order.
using DBRow = std::map<std::string, std::string>;
using DBRows = std::vector<DBRow>;
// Column names in the first row, declarations in the second.
using TableStructure = std::vector<std::vector<std::string>>;

// The access object of one table: its name, columns and declarations, turned into SQL.
// Every operation opens the database file, keys it, does its work and closes it again,
// except existTable and isLackingForColumns, which work on their caller's connection.
// Names and declarations must pass SqlSyntax; an object holding a refused structure does
// not touch the database until it is given a valid one.
class sqliteDAO {
 public:
  sqliteDAO();
  virtual ~sqliteDAO();
  sqliteDAO(const sqliteDAO&) = delete;
  sqliteDAO& operator=(const sqliteDAO&) = delete;

  // The generic access object of a table, created on first request and kept for the life
  // of the process. It starts without name, columns and types.
  static sqliteDAO* getInstance(kTable table);
  // The writable directory followed by "tavisu.db".
  static std::string defaultDBPath();

  // Opens dbPath and keys it; the key is checked with a read, so a wrong key or a file
  // that is no database fails here (SQLITE_NOTADB). On failure *connection is null.
  int sqliteOpen(sqlite3** connection) const;
  bool existTable(sqlite3* connection) const;
  // Creates the table, or adds the trailing columns it lacks. 0 or the failing code.
  int createTable();
  // The column-count migration: true when the counts differed.
  bool isLackingForColumns(sqlite3* connection);
  // 0 (also when the table does not exist), 1 when the database cannot be opened, or the
  // failing code.
  int dropTable();
  // Takes a downloaded structure: names in structure[0], declarations in structure[1].
  // False (logged) when a name or declaration is refused; the object then refuses every
  // operation that would touch the table until a valid structure arrives.
  bool initParam(const std::string& name, const TableStructure& structure);
  // The bulk import: all rows in one transaction, values bound by declaration.
  // 0 on success, 1 on any failure (nothing of the rows is kept then).
  int insertParseData(const std::vector<std::vector<std::string>>& rows);
  DBRows getAllData();
  // The same, telling a failed read from an empty table: the SQLite code.
  int getAllData(DBRows* rows);
  // The first row whose key column equals id; empty when none does.
  DBRow getDataById(long long id);
  std::string getOneDataById(long long id, const std::string& column);
  std::string getDBPath() const { return dbPath; }

  // Bound forms for the game's own writes and lookups. Column names must be plain
  // identifiers; values travel as parameters. Each returns the SQLite code.
  int replaceByValues(const std::vector<std::string>& names, const std::vector<SqlValue>& values);
  int insertByValues(const std::vector<std::string>& names, const std::vector<SqlValue>& values);
  // An empty `where` updates every row.
  int updateByValues(const SqlConditions& set, const SqlConditions& where);
  int deleteByValues(const SqlConditions& where);
  // Rows where every condition holds (all rows for none); limit > 0 caps the count.
  DBRows getDataByValues(const SqlConditions& where, int limit = 0);

  // Sentence forms: the caller passes ready SQL fragments. Kept for completeness; the
  // game's writes use the bound forms above.
  int replaceBySentence(const std::string& columnsText, const std::string& valuesText);
  int insertDataBySentence(const std::string& columnsText, const std::string& valuesText);
  int updateBySentence(const std::string& setText, const std::string& whereText);
  int deleteBySentence(const std::string& whereText);
  DBRows getDataBySentence(const std::string& whereText, int limit = 0);
  // Equality on each pair (values bound as text), joined with AND.
  DBRows getDataByCondition(const std::map<std::string, std::string>& conditions);

  // The row count; 0 when the query fails; -1 when the database cannot be opened.
  int countAlldata();
  // Adds column i with its declaration. 0 or the failing code.
  int alterTable(int i);
  // Inserts the records of a property list: "dataNum" records under "dict", each a string
  // array under "data1" ... "dataN".
  void insertFromPlist(const std::string& path);

  static void dumpRecord(const DBRow& row, const std::string& title = "");
  static void dumpTable(const DBRows& rows, const std::string& title = "");

  // Told the table and the SQLite code whenever a query fails on an opened file (a damaged
  // page, an I/O error), so that the owner of the data can react; null for none.
  using ReadFailureObserver = void (*)(const std::string& table, int code);
  static void setReadFailureObserver(ReadFailureObserver observer);

  void setDBPath(const std::string& path) { dbPath = path; }
  // Binds the object to a table by name (a refused structure is forgotten; the columns
  // stay as they are). False, and nothing changes, when the name is not a plain identifier.
  bool setTableName(const std::string& name);
  const std::string& getTableName() const { return tableName; }
  const std::vector<std::string>& getColumns() const { return columns; }
  const std::vector<std::string>& getTypes() const { return types; }
  // True when the name, columns and declarations may reach SQL.
  bool isUsable() const;

 protected:
  // Installs a structure after checking it; used by the table classes with their own.
  bool setStructure(const std::string& name, const std::vector<std::string>& names,
                    const std::vector<std::string>& declarations);

  std::string dbPath;
  std::string tableName;
  std::vector<std::string> columns;
  std::vector<std::string> types;

 private:
  bool refused_ = false;

  bool checkUsable(const char* operation, bool needsColumns = false) const;
  int runSentence(const std::string& sql);
  int runBound(const std::string& sql, const std::vector<SqlValue>& values);
  DBRows query(const std::string& sql, const std::vector<SqlValue>& values, int limit);
  int queryInto(const std::string& sql, const std::vector<SqlValue>& values, int limit, DBRows* rows);
  std::string whereClause(const SqlConditions& where, std::vector<SqlValue>* values) const;
  bool namesArePlain(const std::vector<std::string>& names) const;
};
