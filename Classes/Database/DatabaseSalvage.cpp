#include "Database/DatabaseSalvage.h"

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSetup.h"
#include "Database/SqlSyntax.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {

struct TableSchema {
  std::string name;
  std::string sql;
};

// What was carried over of one table.
struct TableCopy {
  int rows = 0;
  std::vector<std::pair<long long, long long>> lostKeys;  // inclusive ranges
  int writeCode = SQLITE_OK;
};

// Keys ordered as unsigned numbers, so that a step never overflows.
uint64_t ordered(long long key) { return static_cast<uint64_t>(key) ^ (uint64_t{1} << 63); }
long long keyOf(uint64_t ordered) { return static_cast<long long>(ordered ^ (uint64_t{1} << 63)); }

// Whether the first row from `start` on reads whole (every column, overflow pages too).
bool readsFrom(sqlite3* db, const std::string& table, long long start) {
  SqlStatement probe(db, "SELECT rowid, * FROM " + table + " WHERE rowid >= ?1 ORDER BY rowid LIMIT 1;");
  if (!probe.ok() || probe.bindAll({start}) != SQLITE_OK) return false;
  const int rc = sqlite3_step(probe.get());
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// The first key after the unreadable `bad` from which the table reads again. A damaged page
// hides a run of keys: the step doubles until a read succeeds and then halves back. False
// when nothing after `bad` reads.
bool nextReadableKey(sqlite3* db, const std::string& table, long long bad, long long* next) {
  uint64_t low = ordered(bad);
  uint64_t high = 0;
  for (uint64_t step = 1;; step *= 2) {
    if (step > UINT64_MAX - ordered(bad)) return false;
    high = ordered(bad) + step;
    if (readsFrom(db, table, keyOf(high))) break;
    low = high;
    if (step > (uint64_t{1} << 62)) return false;
  }
  while (high - low > 1) {
    const uint64_t middle = low + (high - low) / 2;
    (readsFrom(db, table, keyOf(middle)) ? high : low) = middle;
  }
  *next = keyOf(high);
  return true;
}

// Copies the rows from `start` on until the end or the first unreadable one. SQLITE_DONE at
// the end, the failing read's code, or (in copy->writeCode) the failing write's.
int copyFrom(sqlite3* from, SqlStatement& insert, const std::string& table, long long start, TableCopy* copy,
             long long* last, bool* readAny) {
  SqlStatement select(from, "SELECT rowid, * FROM " + table + " WHERE rowid >= ?1 ORDER BY rowid;");
  if (!select.ok()) return select.code();
  select.bindAll({start});
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    *last = sqlite3_column_int64(select.get(), 0);
    *readAny = true;
    const int count = sqlite3_column_count(select.get());
    for (int i = 1; i < count; ++i) sqlite3_bind_value(insert.get(), i, sqlite3_column_value(select.get(), i));
    const int written = sqlite3_step(insert.get());
    sqlite3_reset(insert.get());
    sqlite3_clear_bindings(insert.get());
    if (written != SQLITE_DONE) {
      copy->writeCode = written;
      return written;
    }
    ++copy->rows;
  }
  return rc;
}

TableCopy copyTable(sqlite3* from, sqlite3* to, const std::string& table) {
  TableCopy copy;
  int columns = 0;
  {
    SqlStatement shape(from, "SELECT * FROM " + table + ";");
    if (shape.ok()) columns = sqlite3_column_count(shape.get());
  }
  if (columns == 0) {
    copy.lostKeys.emplace_back(LLONG_MIN, LLONG_MAX);
    return copy;
  }
  std::string values = "?";
  for (int i = 1; i < columns; ++i) values += ",?";
  SqlStatement insert(to, "INSERT INTO " + table + " VALUES (" + values + ");");
  if (!insert.ok()) {
    copy.writeCode = insert.code();
    return copy;
  }
  long long start = LLONG_MIN;
  for (;;) {
    long long last = 0;
    bool readAny = false;
    const int rc = copyFrom(from, insert, table, start, &copy, &last, &readAny);
    if (rc == SQLITE_DONE || copy.writeCode != SQLITE_OK) break;
    if (readAny && last == LLONG_MAX) break;
    const long long bad = readAny ? last + 1 : start;
    long long next = 0;
    if (!nextReadableKey(from, table, bad, &next)) {
      copy.lostKeys.emplace_back(bad, LLONG_MAX);
      break;
    }
    copy.lostKeys.emplace_back(bad, next - 1);
    start = next;
  }
  return copy;
}

std::string keyText(long long key) {
  if (key == LLONG_MIN) return "the first";
  if (key == LLONG_MAX) return "the last";
  return std::to_string(key);
}

void logLoss(const std::string& table, const TableCopy& copy) {
  for (const auto& range : copy.lostKeys) {
    engine::log("DatabaseSalvage: %s: the rows with keys from %s to %s could not be read and are lost", table.c_str(),
                keyText(range.first).c_str(), keyText(range.second).c_str());
  }
  engine::log("DatabaseSalvage: %s: %d rows carried over", table.c_str(), copy.rows);
}

// The tables of the damaged file; a schema that does not read gives none.
std::vector<TableSchema> tablesOf(sqlite3* db) {
  std::vector<TableSchema> tables;
  SqlStatement list(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid;");
  while (list.ok() && sqlite3_step(list.get()) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(list.get(), 0);
    const unsigned char* sql = sqlite3_column_text(list.get(), 1);
    if (!name || !sql) continue;
    TableSchema table{reinterpret_cast<const char*>(name), reinterpret_cast<const char*>(sql)};
    // Our own tables only: SQLite's internal ones are made by SQLite.
    if (!SqlSyntax::isTableName(table.name) || table.sql.compare(0, 13, "CREATE TABLE ") != 0) continue;
    tables.push_back(std::move(table));
  }
  return tables;
}

// Copies everything readable; SQLITE_OK, or the code of the write that failed.
int copyReadable(sqlite3* from, sqlite3* to) {
  int rc = DatabaseConnection::execute(to, "BEGIN IMMEDIATE;");
  const std::vector<TableSchema> tables = tablesOf(from);
  bool masterLost = false;
  if (tables.empty()) engine::log("DatabaseSalvage: the list of tables cannot be read; no row is carried over");
  for (const TableSchema& table : tables) {
    if (rc != SQLITE_OK) break;
    rc = DatabaseConnection::execute(to, table.sql + ";");
    if (rc != SQLITE_OK) break;
    const std::string quoted = SqlSyntax::quote(table.name);
    const TableCopy copy = copyTable(from, to, quoted);
    rc = copy.writeCode;
    if (!copy.lostKeys.empty()) logLoss(table.name, copy);
    masterLost |= !copy.lostKeys.empty() && table.name.compare(0, 5, "user_") != 0;
  }
  // Master data comes whole from the file host: a table that lost rows is downloaded again
  // at the next start, as if none had ever been imported.
  if (rc == SQLITE_OK && masterLost &&
      DatabaseConnection::execute(to, "UPDATE \"user_status\" SET \"versionNumber\" = 0;") == SQLITE_OK) {
    engine::log("DatabaseSalvage: master data was lost; it is downloaded again at the next start");
  }
  if (rc == SQLITE_OK) rc = DatabaseConnection::execute(to, "COMMIT;");
  if (rc != SQLITE_OK) DatabaseConnection::execute(to, "ROLLBACK;");
  return rc;
}

void removeWithJournal(const std::string& path) {
  auto& files = engine::FileUtils::getInstance();
  for (const char* suffix : {"", "-journal"}) {
    if (files.isFileExist(path + suffix)) files.removeFile(path + suffix);
  }
}

// Writes the readable part of `path` into `copyPath`; SQLITE_OK or the failing code.
int writeCopy(sqlite3* damaged, const std::string& copyPath) {
  removeWithJournal(copyPath);
  sqlite3* fresh = nullptr;
  int rc = DatabaseConnection::open(copyPath, &fresh, DatabaseConnection::Mode::kAlone);
  if (rc == SQLITE_OK) rc = copyReadable(damaged, fresh);
  DatabaseConnection::close(fresh);
  if (rc != SQLITE_OK) removeWithJournal(copyPath);
  return rc;
}

}  // namespace

std::string DatabaseSalvage::check(sqlite3* db) {
  // The first findings say enough; the check still reads every page.
  SqlStatement check(db, "PRAGMA quick_check(3);");
  if (!check.ok()) return "check not run (" + std::to_string(check.code()) + ")";
  std::string report;
  int rc;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    const unsigned char* line = sqlite3_column_text(check.get(), 0);
    if (!report.empty()) report += "; ";
    report += line ? reinterpret_cast<const char*>(line) : "";
  }
  for (char& c : report) {
    if (c == '\n') c = ' ';
  }
  if (rc != SQLITE_DONE) {
    if (!report.empty()) report += "; ";
    report += "read failed (" + std::to_string(rc) + ", " + sqlite3_errmsg(db) + ")";
  }
  return report;
}

bool DatabaseSalvage::salvageIfDamaged(const std::string& path) {
  auto& files = engine::FileUtils::getInstance();
  if (!files.isFileExist(path)) return false;
  sqlite3* damaged = nullptr;
  if (DatabaseConnection::open(path, &damaged, DatabaseConnection::Mode::kAlone) != SQLITE_OK) return false;
  const std::string report = check(damaged);
  if (report == "ok") {
    DatabaseConnection::close(damaged);
    return false;
  }
  engine::log("DatabaseSalvage: %s has damaged pages (%s); carrying every readable row into a fresh database",
              path.c_str(), report.c_str());
  const std::string copyPath = path + ".salvage";
  const int rc = writeCopy(damaged, copyPath);
  DatabaseConnection::close(damaged);
  if (rc != SQLITE_OK) {
    engine::log("DatabaseSalvage: the readable rows of %s could not be written (%d); the file is left as it is",
                path.c_str(), rc);
    return false;
  }
  const std::string aside = DatabaseSetup::moveAside(path, "damaged");
  if (aside.empty() || !files.renameFile(copyPath, path)) {
    if (!aside.empty()) files.renameFile(aside, path);
    removeWithJournal(copyPath);
    engine::log("DatabaseSalvage: %s could not be replaced by its salvaged copy; the file is left as it is",
                path.c_str());
    return false;
  }
  engine::log("DatabaseSalvage: %s now holds the salvaged rows; the damaged file is kept as %s", path.c_str(),
              aside.c_str());
  return true;
}
