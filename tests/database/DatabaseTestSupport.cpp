/*
 * Gives the database tests two ways to a file. The query helpers share select, which opens the
 * database with the game's key and returns every value as text, while makeDatabaseWithKey calls
 * SQLite directly to build files under other keys. Raw bytes go through readFile and writeFile.
 */
#include "DatabaseTestSupport.h"

#include <fstream>
#include <sstream>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSetup.h"

namespace database_test {
namespace {
// Uses EXPECT because ASSERT needs a void function; after a failure it goes on and returns the
// rows it has, possibly none.
std::vector<std::vector<std::string>> select(const std::string& dbPath, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(DatabaseConnection::open(dbPath, &db), SQLITE_OK);
  if (!db) return rows;
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      // SQL NULL comes back as a null pointer and is stored as the text NULL, so a real string
      // "NULL" looks the same to callers.
      const unsigned char* text = sqlite3_column_text(statement, i);
      row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    rows.push_back(row);
  }
  // Must precede the close, since sqlite3_close refuses a connection with open statements.
  sqlite3_finalize(statement);
  DatabaseConnection::close(db);
  return rows;
}
}  // namespace

std::vector<ColumnInfo> tableInfo(const std::string& dbPath, const std::string& table) {
  std::vector<ColumnInfo> columns;
  for (const auto& row : select(dbPath, "PRAGMA table_info(\"" + table + "\")")) {
    columns.push_back({row[1], row[2], row[4] == "NULL" ? "" : row[4]});
  }
  return columns;
}

std::vector<std::string> columnNames(const std::string& dbPath, const std::string& table) {
  std::vector<std::string> names;
  for (const ColumnInfo& column : tableInfo(dbPath, table)) names.push_back(column.name);
  return names;
}

std::vector<std::string> tableNames(const std::string& dbPath) {
  std::vector<std::string> names;
  for (const auto& row : select(dbPath, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")) {
    names.push_back(row[0]);
  }
  return names;
}

std::vector<std::string> dumpRows(const std::string& dbPath, const std::string& table) {
  std::vector<std::string> lines;
  for (const auto& row : select(dbPath, "SELECT * FROM \"" + table + "\" ORDER BY 1")) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + row[i];
    lines.push_back(line);
  }
  return lines;
}

std::string readFile(const std::string& path) {
  // A missing file reads as an empty string, just like an empty one.
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void makeDatabaseWithKey(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this helper, not the calling test.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  if (!key.empty()) {
    ASSERT_EQ(sqlite3_key(db, key.data(), static_cast<int>(key.size())), SQLITE_OK);
  }
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE user_status (id INTEGER PRIMARY KEY, coin INTEGER);"
                         "INSERT INTO user_status VALUES (0, 1234);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// If this fails, GoogleTest skips the test body.
void DatabaseTest::SetUp() { ASSERT_TRUE(DatabaseSetup::initSqlite()); }

}  // namespace database_test
