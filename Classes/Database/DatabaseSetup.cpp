#include "Database/DatabaseSetup.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSession.h"
#include "Database/DatabaseTransaction.h"
#include "Database/DatabaseSalvage.h"
#include "Database/TableDAO.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {
std::string timeStamp() {
  std::time_t now = engine::Clock::now();
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool writableDirectoryUsable(const std::string& dir) {
  auto& files = engine::FileUtils::getInstance();
  return !dir.empty() && files.isDirectoryExist(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}
}  // namespace

// The key check on the file alone: a journal beside it is put out of the way for the
// read, since opening would play it back (or discard it) before the key is known to fit.
int DatabaseSetup::probe(const std::string& path) {
  auto& files = engine::FileUtils::getInstance();
  const std::string journal = path + "-journal";
  const std::string parked = journal + ".probe";
  // Left parked by a probe that never finished.
  if (files.isFileExist(parked) && !files.isFileExist(journal)) files.renameFile(parked, journal);
  bool hasJournal = files.isFileExist(journal) && files.renameFile(journal, parked);
  sqlite3* db = nullptr;
  int rc = DatabaseConnection::open(path, &db, DatabaseConnection::Mode::kProbe);
  DatabaseConnection::close(db);
  if (hasJournal && !files.renameFile(parked, journal)) {
    engine::log("DatabaseSetup: the journal of %s is left as %s", path.c_str(), parked.c_str());
  }
  return rc;
}

std::string DatabaseSetup::moveAside(const std::string& path, const std::string& tag) {
  auto& files = engine::FileUtils::getInstance();
  std::string aside = path + "." + tag + "-" + timeStamp();
  for (int n = 2; files.isFileExist(aside); ++n) aside = path + "." + tag + "-" + timeStamp() + "-" + std::to_string(n);
  if (!files.renameFile(path, aside)) return "";
  // The old file's journal goes with it; beside a fresh file it would be played back into
  // the wrong database.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    if (files.isFileExist(path + suffix)) files.renameFile(path + suffix, aside + suffix);
  }
  return aside;
}

bool DatabaseSetup::moveAsideIfUnreadable(const std::string& path) {
  auto& files = engine::FileUtils::getInstance();
  if (!files.isFileExist(path)) return moveAsideIfNotAFile(path);
  int rc = probe(path);
  if (rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT) return false;

  const std::string aside = moveAside(path, "unreadable");
  if (aside.empty()) {
    engine::log("DatabaseSetup: %s cannot be opened with the key (%d) and could not be moved aside", path.c_str(), rc);
    return false;
  }
  engine::log(
      "DatabaseSetup: %s cannot be opened with the key or is not a database (%d); moved aside as %s, "
      "starting with a fresh database",
      path.c_str(), rc, aside.c_str());
  return true;
}

void DatabaseSetup::createTables(const std::string& path) {
  // One connection and one commit for two dozen tables: a first start otherwise pays a
  // journal sync per table. A transaction that cannot begin leaves each table to its own.
  DatabaseSession session(path);
  DatabaseTransaction transaction(path);
  const bool together = transaction.begin() == SQLITE_OK;
  for (int i = 0; i < kTableCount; ++i) tableDAOOf(static_cast<kTable>(i))->createTable();
  if (together && transaction.commit() != SQLITE_OK) {
    engine::log("DatabaseSetup: the tables could not be created together; each is created on its own");
    for (int i = 0; i < kTableCount; ++i) tableDAOOf(static_cast<kTable>(i))->createTable();
  }
}

// A directory, a device (a link to /dev/zero takes every write and keeps none) or a dangling
// link where the file should be: nothing stored could be there, and writes would fail or vanish.
bool DatabaseSetup::moveAsideIfNotAFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return false;
  const std::string aside = moveAside(path, "unreadable");
  if (aside.empty()) {
    engine::log("DatabaseSetup: %s is not a regular file and could not be moved aside", path.c_str());
    return false;
  }
  engine::log("DatabaseSetup: %s is not a regular file; moved aside as %s, starting with a fresh database",
              path.c_str(), aside.c_str());
  return true;
}

bool DatabaseSetup::initSqlite() {
  std::string dir = engine::FileUtils::getInstance().getWritablePath();
  std::string path = sqliteDAO::defaultDBPath();
  // The table objects may have been made before the writable directory was settled.
  for (int i = 0; i < kTableCount; ++i) tableDAOOf(static_cast<kTable>(i))->setDBPath(path);

  bool usable = writableDirectoryUsable(dir);
  if (!usable) {
    engine::log("DatabaseSetup: the writable directory %s is missing or not writable; the game runs on defaults",
                dir.c_str());
  } else {
    if (!moveAsideIfUnreadable(path)) DatabaseSalvage::salvageIfDamaged(path);
    createTables(path);
  }

  std::string dbPath = GameMasterDAO::getInstance()->getDBPath();
  for (int i = 0; i < kTableCount; ++i) {
    sqliteDAO* generic = sqliteDAO::getInstance(static_cast<kTable>(i));
    generic->setDBPath(dbPath);
    generic->setTableName(tableNameOf(static_cast<kTable>(i)));
  }
  return usable;
}
