// One keyed lookup with its open and close, and the bulk import against a bare prepared
// insert of the same rows in one transaction on the same codec.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Database/DatabaseConnection.h"
#include "Database/DatabaseKey.h"
#include "Database/DatabaseSetup.h"
#include "Database/TableDAO.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {
constexpr int kImportRows = 10000;
const TableStructure kImportStructure = {
    {"id", "level", "ratio", "name", "note"},
    {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "REAL NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL"}};

// A fresh writable directory with a launched database, made once per process.
const std::string& benchDirectory() {
  static const std::string dir = [] {
    engine::setLogToStderr(false);
    std::string templ = (std::filesystem::temp_directory_path() / "tavisu-bench-XXXXXX").string();
    std::string made = std::string(mkdtemp(templ.data())) + "/";
    engine::FileUtils::getInstance().setWritablePath(made);
    DatabaseSetup::initSqlite();
    std::atexit([] { std::filesystem::remove_all(benchDirectory()); });
    return made;
  }();
  return dir;
}

std::vector<std::vector<std::string>> importRows() {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= kImportRows; ++i) {
    rows.push_back({std::to_string(i), std::to_string(i * 7 % 100), std::to_string(i * 0.25),
                    "stage_" + std::to_string(i), "a note of some thirty characters"});
  }
  return rows;
}

// The import's table, recreated empty before each measured run.
sqliteDAO* emptyImportTable() {
  sqliteDAO* table = sqliteDAO::getInstance(kTable::stage);
  table->initParam("stage", kImportStructure);
  table->dropTable();
  table->createTable();
  return table;
}

void BM_GetDataByIdWithOpenKeyClose(benchmark::State& state) {
  benchDirectory();
  UserStageDAO* stages = UserStageDAO::getInstance();
  for (int i = 1; i <= 200; ++i) stages->replaceByValues({"stageId", "isClear", "coin"}, {i, i % 2, "1,0,1"});
  for (auto _ : state) {
    DBRow row = stages->getDataById(120);
    benchmark::DoNotOptimize(row);
    if (row.empty()) state.SkipWithError("row not found");
  }
}
BENCHMARK(BM_GetDataByIdWithOpenKeyClose)->Unit(benchmark::kMillisecond);

// For comparison: the same open and first read keyed with the 8-character passphrase,
// which makes the codec run its own key derivation on every open.
void BM_OpenKeyedWithPassphrase(benchmark::State& state) {
  std::string path = benchDirectory() + "passphrase.db";
  const std::string passphrase = build_settings::kDatabaseKey;
  {
    // The key is derived when the first page is read, so the file must hold one.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_key(db, passphrase.data(), static_cast<int>(passphrase.size()));
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS t (id INTEGER);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_key(db, passphrase.data(), static_cast<int>(passphrase.size()));
    int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) state.SkipWithError("passphrase open failed");
  }
}
BENCHMARK(BM_OpenKeyedWithPassphrase)->Unit(benchmark::kMillisecond);

void BM_InsertParseData10000x5(benchmark::State& state) {
  benchDirectory();
  const auto rows = importRows();
  for (auto _ : state) {
    state.PauseTiming();
    sqliteDAO* table = emptyImportTable();
    state.ResumeTiming();
    if (table->insertParseData(rows) != 0) state.SkipWithError("import failed");
  }
}
BENCHMARK(BM_InsertParseData10000x5)->Unit(benchmark::kMillisecond);

// The floor: open and key, one transaction, one prepared statement, typed binds.
void BM_BarePreparedInsert10000x5(benchmark::State& state) {
  benchDirectory();
  const auto rows = importRows();
  for (auto _ : state) {
    state.PauseTiming();
    std::string path = emptyImportTable()->getDBPath();
    state.ResumeTiming();
    sqlite3* db = nullptr;
    DatabaseConnection::open(path, &db);
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO stage (id,level,ratio,name,note) VALUES (?,?,?,?,?);", -1, &statement, nullptr);
    bool ok = statement != nullptr;
    for (const auto& row : rows) {
      sqlite3_bind_int64(statement, 1, std::strtoll(row[0].c_str(), nullptr, 10));
      sqlite3_bind_int64(statement, 2, std::strtoll(row[1].c_str(), nullptr, 10));
      sqlite3_bind_double(statement, 3, std::strtod(row[2].c_str(), nullptr));
      sqlite3_bind_text(statement, 4, row[3].data(), static_cast<int>(row[3].size()), SQLITE_STATIC);
      sqlite3_bind_text(statement, 5, row[4].data(), static_cast<int>(row[4].size()), SQLITE_STATIC);
      ok = ok && sqlite3_step(statement) == SQLITE_DONE;
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    DatabaseConnection::close(db);
    if (!ok) state.SkipWithError("bare insert failed");
  }
}
BENCHMARK(BM_BarePreparedInsert10000x5)->Unit(benchmark::kMillisecond);
}  // namespace
