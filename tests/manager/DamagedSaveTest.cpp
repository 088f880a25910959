#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSalvage.h"
#include "Database/SqlCipher.h"
#include "Database/TableDAO.h"
#include "ModelTestFixture.h"
#include "Native/CommonNativeBridge.h"
#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"
#include "base/FileUtils.h"

namespace {

using DamagedSaveTest = ModelTest;

std::string dbPath() { return sqliteDAO::defaultDBPath(); }

long long queryNumber(const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(DatabaseConnection::open(dbPath(), &db, DatabaseConnection::Mode::kAlone), SQLITE_OK);
  long long value = -1;
  {
    SqlStatement statement(db, sql);
    if (statement.ok() && sqlite3_step(statement.get()) == SQLITE_ROW) value = sqlite3_column_int64(statement.get(), 0);
  }
  DatabaseConnection::close(db);
  return value;
}

// Overwrites the middle of one page of the file, as a bad sector would: the codec's check of
// that page fails from then on, every other page still reads.
void damagePage(long long page) {
  const long long pageSize = queryNumber("PRAGMA cipher_page_size;");
  ASSERT_GT(pageSize, 0);
  ASSERT_GT(page, 1);
  std::fstream file(dbPath(), std::ios::binary | std::ios::in | std::ios::out);
  file.seekp((page - 1) * pageSize + pageSize / 2);
  const std::string zeros(32, '\0');
  file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

long long rootPageOf(const char* table) {
  return queryNumber(std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + table + "';");
}

GameManager& relaunch() {
  GameManager::resetInstance();
  EXPECT_TRUE(DatabaseSetup::initSqlite());
  GameManager::getInstance()->initialize();
  return *GameManager::getInstance();
}

void saveProgress(int coins, int clearedStage) {
  GameManager& m = *GameManager::getInstance();
  m.userStatus.coin = coins;
  m.userStatus.versionNumber = 7;
  m.userStages[clearedStage] = UserStage{clearedStage, true, {{1, true}}};
  m.setDirty(UserDataType::kUserStatus);
  m.setDirty(UserDataType::kUserStage);
  m.saveData();
}

// A damaged page in a player table is found at launch: the file is moved aside, what still
// reads is carried over, the loss is logged, and the next save is stored.
TEST_F(DamagedSaveTest, DamagedPlayerTableIsSalvagedAndTheNextSaveIsStored) {
  struct Case {
    const char* table;
    bool stagesSurvive;
    bool coinsSurvive;
    int versionNumber;  // of the master data, as the next start sees it
  } cases[] = {{"user_stage", false, true, 7}, {"user_status", true, false, 0}, {"word", true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    testing_support::TempWritableDir dir;
    relaunch();
    saveProgress(120, 1);
    damagePage(rootPageOf(c.table));

    testing_support::LogCapture log;
    GameManager& m = relaunch();
    EXPECT_TRUE(log.contains("DatabaseSalvage: " + dbPath() + " has damaged pages"));
    EXPECT_TRUE(log.contains(std::string("DatabaseSalvage: ") + c.table +
                             ": the rows with keys from the first to "
                             "the last could not be read and are lost"));
    bool asideKept = false;
    for (const std::string& name : engine::FileUtils::getInstance().listFiles(dir.path())) {
      asideKept |= name.rfind("tavisu.db.damaged-", 0) == 0;
    }
    EXPECT_TRUE(asideKept);
    EXPECT_EQ(m.userStages.count(1) == 1, c.stagesSurvive);
    EXPECT_EQ(m.userStatus.coin, c.coinsSurvive ? 120 : 0);
    EXPECT_EQ(m.userStatus.versionNumber, c.versionNumber) << "lost master data is downloaded again";

    saveProgress(300, 2);
    GameManager& again = relaunch();
    EXPECT_EQ(again.userStatus.coin, 300);
    ASSERT_EQ(again.userStages.count(2), 1u);
    EXPECT_TRUE(again.userStages.at(2).isClear);
    EXPECT_FALSE(log.contains("saveData: the save failed"));
  }
}

// A damaged page inside a large table loses that page's rows only: the rows before and after
// it are carried over.
TEST_F(DamagedSaveTest, RowsOnEitherSideOfADamagedPageAreKept) {
  GameManager& m = relaunch();
  const long long pagesBefore = queryNumber("PRAGMA page_count;");
  for (int id = 1; id <= 2000; ++id) m.userStages[id] = UserStage{id, id % 2 == 0, {{1, true}, {3, true}}};
  m.setDirty(UserDataType::kUserStage);
  m.saveData();
  const long long pagesAfter = queryNumber("PRAGMA page_count;");
  ASSERT_GT(pagesAfter - pagesBefore, 10);
  // Pages added by the rows: a leaf in the middle holds neither the first nor the last rows.
  damagePage((pagesBefore + pagesAfter) / 2);

  testing_support::LogCapture log;
  GameManager& salvaged = relaunch();
  const size_t kept = salvaged.userStages.size();
  EXPECT_LT(kept, 2000u);
  EXPECT_GT(kept, 1800u);
  EXPECT_EQ(salvaged.userStages.count(1), 1u);
  EXPECT_EQ(salvaged.userStages.count(2000), 1u);
  EXPECT_TRUE(salvaged.userStages.at(2000).isClear);
  EXPECT_TRUE(log.contains("DatabaseSalvage: user_stage: " + std::to_string(kept) + " rows carried over"));
  sqlite3* db = nullptr;
  ASSERT_EQ(DatabaseConnection::open(dbPath(), &db, DatabaseConnection::Mode::kAlone), SQLITE_OK);
  EXPECT_EQ(DatabaseSalvage::check(db), "ok");
  DatabaseConnection::close(db);
}

// A sound file is left alone.
TEST_F(DamagedSaveTest, SoundFileIsNotTouched) {
  relaunch();
  saveProgress(5, 1);
  testing_support::LogCapture log;
  EXPECT_FALSE(DatabaseSalvage::salvageIfDamaged(dbPath()));
  EXPECT_FALSE(log.contains("DatabaseSalvage"));
  EXPECT_EQ(relaunch().userStatus.coin, 5);
}

// Where the file should be lies something that holds no save and would take none: it is kept
// under another name and the game starts on a fresh file that keeps its saves. An empty file
// is a fresh database.
TEST_F(DamagedSaveTest, WhatIsNoDatabaseFileIsMovedAsideAndSavesAreStored) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    void (*make)(const std::string& path);
    bool movedAside;
  } cases[] = {
      {"a directory", [](const std::string& path) { fs::create_directories(path + "/inside"); }, true},
      {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, true},
      {"a dangling link", [](const std::string& path) { fs::create_symlink(path + ".gone", path); }, true},
      {"zero bytes", [](const std::string& path) { std::ofstream(path).close(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempWritableDir dir;
    c.make(dbPath());
    testing_support::LogCapture log;
    relaunch();
    EXPECT_EQ(log.contains("is not a regular file; moved aside as " + dbPath() + ".unreadable-"), c.movedAside);
    saveProgress(42, 3);
    EXPECT_FALSE(log.contains("saveData: the save failed"));
    EXPECT_EQ(relaunch().userStatus.coin, 42);
    EXPECT_TRUE(fs::is_regular_file(dbPath()));
    EXPECT_EQ(engine::FileUtils::getInstance().listFiles(dir.path()).size(), c.movedAside ? 2u : 1u);
  }
}

// A file system that refuses fsync: every file opened while it is the default fails its syncs,
// as an I/O error would.
class RefusedSync {
 public:
  RefusedSync() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "refused-sync";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &RefusedSync::open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~RefusedSync() { sqlite3_vfs_unregister(&vfs_); }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<RefusedSync*>(vfs->pAppData);
    File* wrapper = reinterpret_cast<File*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    const int rc = self->real_->xOpen(self->real_, name, wrapper->real, flags, outFlags);
    wrapper->base.pMethods = wrapper->real->pMethods ? &kMethods : nullptr;
    return rc;
  }

  static const sqlite3_io_methods kMethods;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
};

#define FORWARD(name, ...) realOf(f)->pMethods->name(realOf(f), ##__VA_ARGS__)
const sqlite3_io_methods RefusedSync::kMethods = {
    1,
    [](sqlite3_file* f) { return FORWARD(xClose); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return FORWARD(xRead, b, n, o); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return FORWARD(xWrite, b, n, o); },
    [](sqlite3_file* f, sqlite3_int64 size) { return FORWARD(xTruncate, size); },
    [](sqlite3_file*, int) { return SQLITE_IOERR_FSYNC; },
    [](sqlite3_file* f, sqlite3_int64* size) { return FORWARD(xFileSize, size); },
    [](sqlite3_file* f, int lock) { return FORWARD(xLock, lock); },
    [](sqlite3_file* f, int lock) { return FORWARD(xUnlock, lock); },
    [](sqlite3_file* f, int* out) { return FORWARD(xCheckReservedLock, out); },
    [](sqlite3_file* f, int op, void* arg) { return FORWARD(xFileControl, op, arg); },
    [](sqlite3_file* f) { return FORWARD(xSectorSize); },
    [](sqlite3_file* f) { return FORWARD(xDeviceCharacteristics); },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};
#undef FORWARD

// While syncs fail nothing of a save is kept and the player is told; the changes stay for the
// next save, which is stored once the disk takes it.
TEST_F(DamagedSaveTest, RefusedFsyncKeepsTheLastSaveAndTheChangesForTheNext) {
  relaunch();
  saveProgress(10, 1);
  auto& host = NativeExt::HostMethodTable::getInstance();
  int boxes = 0;
  host.add(NativeExt::HostMethods::kShowMsg, [&boxes](const NativeExt::HostArgs&) {
    ++boxes;
    return NativeExt::HostValue();
  });
  {
    RefusedSync refused;
    testing_support::LogCapture log;
    saveProgress(20, 2);
    EXPECT_TRUE(log.contains("saveData: the save failed"));
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(model().isDirty(UserDataType::kUserStatus));
  }
  EXPECT_EQ(UserStatusDAO::getInstance()->getOneDataById(0, "coin"), "10") << "the previous save stays whole";
  NativeExt::CommonNativeBridge::cbReview(0);  // the box closed: tried again
  host.remove(NativeExt::HostMethods::kShowMsg);
  GameManager& again = relaunch();
  EXPECT_EQ(again.userStatus.coin, 20);
  EXPECT_EQ(again.userStages.count(2), 1u);
}

}  // namespace
