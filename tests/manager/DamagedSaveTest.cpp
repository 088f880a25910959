#include <fstream>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSalvage.h"
#include "Database/SqlCipher.h"
#include "Database/TableDAO.h"
#include "ModelTestFixture.h"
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
  } cases[] = {{"user_stage", false, true}, {"user_status", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    testing_support::TempWritableDir dir;
    relaunch();
    saveProgress(120, 1);
    damagePage(rootPageOf(c.table));

    testing_support::LogCapture log;
    GameManager& m = relaunch();
    EXPECT_TRUE(log.contains("DatabaseSalvage: " + dbPath() + " has damaged pages"));
    EXPECT_TRUE(log.contains(std::string("DatabaseSalvage: ") + c.table + ": the rows with keys from the first to "
                             "the last could not be read and are lost"));
    bool asideKept = false;
    for (const std::string& name : engine::FileUtils::getInstance().listFiles(dir.path())) {
      asideKept |= name.rfind("tavisu.db.damaged-", 0) == 0;
    }
    EXPECT_TRUE(asideKept);
    EXPECT_EQ(m.userStages.count(1) == 1, c.stagesSurvive);
    EXPECT_EQ(m.userStatus.coin, c.coinsSurvive ? 120 : 0);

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

}  // namespace
