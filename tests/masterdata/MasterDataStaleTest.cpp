// A master table that cannot be read marks the stored master data stale (the stored version
// goes back to 0 on disk and in the model); a user table that cannot be read does not.
#include <gtest/gtest.h>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSetup.h"
#include "Database/TableDAO.h"
#include "DocumentText.h"
#include "Manager/GameManager.h"
#include "MasterData/MasterDataStale.h"
#include "MasterData/ParseCenter.h"
#include "TestSupport.h"

namespace {

// The member dir is constructed before SetUp() runs and destroyed after TearDown(), so it outlasts
// both. SetUp() writes version 7 to the database and to the model, which lets a test see whether
// each of them goes back to 0.
class MasterDataStaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::resetInstance();
    ASSERT_TRUE(DatabaseSetup::initSqlite());
    ASSERT_TRUE(
        ParseCenter::importDocument(ParseCenter::kMasterType::kGameMaster, masterdata_test::sampleGameMaster().json()));
    ASSERT_EQ(UserStatusDAO::getInstance()->replaceByValues({"id", "versionNumber"}, {0, 7}), SQLITE_OK);
    GameManager::getInstance()->userStatus.versionNumber = 7;
    // Comes last, once the tables and the version 7 are in place, so this watch does not react to
    // reads made while setting up.
    MasterDataStale::watchReads();
  }
  void TearDown() override {
    // The observer is static and would otherwise stay installed for the tests that follow.
    sqliteDAO::setReadFailureObserver(nullptr);
    GameManager::resetInstance();
  }
  static void drop(const char* table) {
    sqlite3* db = nullptr;
    ASSERT_EQ(DatabaseConnection::open(sqliteDAO::defaultDBPath(), &db), SQLITE_OK);
    EXPECT_EQ(DatabaseConnection::execute(db, std::string("DROP TABLE ") + table + ";"), SQLITE_OK);
    DatabaseConnection::close(db);
  }
  // Returns the column as text, hence the comparisons with "7" and "0", while the model holds a
  // number.
  static std::string storedVersion() { return UserStatusDAO::getInstance()->getOneDataById(0, "versionNumber"); }

  testing_support::TempWritableDir dir;
};

TEST_F(MasterDataStaleTest, AFailedReadOfAMasterTableMarksTheDataStale) {
  // The user table goes first, while the version is still 7; after the master table's failure it
  // is 0 and could no longer show that a user table has no effect.
  drop("user_area");
  EXPECT_TRUE(UserAreaDAO::getInstance()->getAllData().empty());
  EXPECT_EQ(storedVersion(), "7") << "a user table is not master data";

  drop("tiled");
  testing_support::LogCapture log;
  EXPECT_TRUE(TiledDAO::getInstance()->getDataById(1).empty());
  EXPECT_EQ(storedVersion(), "0");
  EXPECT_EQ(GameManager::getInstance()->userStatus.versionNumber, 0);
  EXPECT_TRUE(log.contains("tiled: the read failed"));
}

}  // namespace
