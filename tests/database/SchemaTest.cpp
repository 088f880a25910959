/*
 * Holds the expected schema of the whole game database and checks three things against it: the
 * tables that a fresh launch creates, the definitions that the table classes carry, and what a
 * second launch does to tables that already exist. The migration tests do not use the list. They
 * shrink a table through its generic sqliteDAO object, then run a launch or createTable over it
 * and look at the columns, the rows and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Database/DatabaseSetup.h"
#include "Database/SqlCipher.h"
#include "Database/TableDAO.h"
#include "DatabaseTestSupport.h"

using database_test::ColumnInfo;
using database_test::DatabaseTest;

namespace {
// One table with its columns in creation order. The pointers refer to string literals, so they
// stay valid for the whole run.
struct ExpectedTable {
  const char* name;
  std::vector<std::pair<const char*, const char*>> columns;  // name, declaration
};

// Every table of the game with its columns in order, as a fresh install must have them.
const std::vector<ExpectedTable>& expectedTables() {
  // The entries must follow the order of kTable, because the table class test picks an entry by
  // the enum's number; the fresh install test looks tables up by name and does not depend on it.
  // Each declaration is also compared with the class's own text character by character, so even a
  // change of spacing here fails. The list is built on the first call and kept, which keeps the
  // returned reference valid.
  static const std::vector<ExpectedTable> tables = {
      {"game_master",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"requiredStageClearCountForNextArea", "INTEGER NOT NULL DEFAULT 0"},
        {"drawingLineWidth", "REAL NOT NULL DEFAULT 0"},
        {"drawingLineDensity", "REAL NOT NULL DEFAULT 0"},
        {"drawingLineRestitution", "REAL NOT NULL DEFAULT 0"},
        {"drawingLineFriction", "REAL NOT NULL DEFAULT 0"},
        {"visibleCollision", "INTEGER NOT NULL DEFAULT 0"},
        {"visibleWindArea", "INTEGER NOT NULL DEFAULT 0"},
        {"visibleMovingTriggerArea", "INTEGER NOT NULL DEFAULT 0"},
        {"gameSpeed", "REAL NOT NULL DEFAULT 0"},
        {"edgeLineWidth", "REAL NOT NULL DEFAULT 0"},
        {"shareIncentiveCoin", "INTEGER NOT NULL DEFAULT 0"},
        {"shareTextSuccess", "TEXT NOT NULL DEFAULT 0"},
        {"shareTextFailed", "TEXT NOT NULL DEFAULT 0"},
        {"shareTextGacha", "TEXT NOT NULL DEFAULT 0"},
        {"shareTextCharacterSelect", "TEXT NOT NULL DEFAULT 0"},
        {"videoAdInterval", "INTEGER NOT NULL DEFAULT 0"},
        {"videoAdIncentiveCoin", "INTEGER NOT NULL DEFAULT 0"},
        {"reviewIncentiveCoin", "INTEGER NOT NULL DEFAULT 0"}}},
      {"area",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"incentiveCoin", "INTEGER NOT NULL DEFAULT 0"},
        {"colorType", "INTEGER NOT NULL DEFAULT 0"}}},
      {"banner_image", {{"id", "INTEGER PRIMARY KEY NOT NULL"}, {"image", "TEXT NOT NULL DEFAULT 0"}}},
      {"character",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"name", "TEXT NOT NULL DEFAULT 0"},
        {"description", "TEXT NOT NULL DEFAULT 0"},
        {"iOSVersion", "TEXT NOT NULL DEFAULT 0"},
        {"androidVersion", "TEXT NOT NULL DEFAULT 0"},
        {"rarity", "TEXT NOT NULL DEFAULT 0"},
        {"bgm", "TEXT NOT NULL DEFAULT 0"},
        {"effect", "INTEGER NOT NULL DEFAULT 0"},
        {"displayOrder", "INTEGER NOT NULL DEFAULT 0"},
        {"hideCharacterSelect", "INTEGER NOT NULL DEFAULT 0"}}},
      {"gacha", {{"id", "INTEGER PRIMARY KEY NOT NULL"}, {"coin", "INTEGER NOT NULL DEFAULT 0"}}},
      {"gacha_event",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"title", "TEXT NOT NULL DEFAULT 0"},
        {"name", "TEXT NOT NULL DEFAULT 0"},
        {"description", "TEXT NOT NULL DEFAULT 0"},
        {"characterId", "INTEGER NOT NULL DEFAULT 0"},
        {"iOSVersion", "TEXT NOT NULL DEFAULT 0"},
        {"androidVersion", "TEXT NOT NULL DEFAULT 0"}}},
      {"gacha_probability",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"characterId", "INTEGER NOT NULL DEFAULT 0"},
        {"probability", "INTEGER NOT NULL DEFAULT 0"},
        {"tutorialProbability", "INTEGER NOT NULL DEFAULT 0"}}},
      {"gacha_title",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"count", "INTEGER NOT NULL DEFAULT 0"},
        {"title", "TEXT NOT NULL DEFAULT 0"}}},
      {"local_push",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"}, {"seconds", "INTEGER NOT NULL"}, {"text", "TEXT NOT NULL"}}},
      {"parameter_number",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"name", "TEXT NOT NULL DEFAULT 0"},
        {"number", "REAL NOT NULL DEFAULT 0"}}},
      {"s_code",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"keyword", "TEXT NOT NULL"},
        {"incentiveType", "TEXT NOT NULL"},
        {"incentiveDetail", "INTEGER NOT NULL"},
        {"startDate", "TEXT NOT NULL"},
        {"endDate", "TEXT NOT NULL"},
        {"iOSVersion", "TEXT NOT NULL"},
        {"androidVersion", "TEXT NOT NULL"}}},
      {"stage", {{"id", "INTEGER PRIMARY KEY NOT NULL"}, {"tmx", "TEXT NOT NULL DEFAULT 0"}}},
      {"stage_event",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"name", "TEXT NOT NULL DEFAULT 0"},
        {"coin", "INTEGER NOT NULL DEFAULT 0"},
        {"startDate", "TEXT NOT NULL DEFAULT 0"},
        {"endDate", "TEXT NOT NULL DEFAULT 0"},
        {"iOSVersion", "TEXT NOT NULL DEFAULT 0"},
        {"androidVersion", "TEXT NOT NULL DEFAULT 0"}}},
      {"tiled", {{"id", "INTEGER PRIMARY KEY NOT NULL"}, {"tmx", "TEXT NOT NULL DEFAULT 0"}}},
      {"tiled_event", {{"id", "INTEGER PRIMARY KEY NOT NULL"}, {"tmx", "TEXT NOT NULL DEFAULT 0"}}},
      {"user_area", {{"id", "INTEGER PRIMARY KEY NOT NULL"}, {"isOpened", "INTEGER NOT NULL DEFAULT 0"}}},
      {"user_character",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"hasCharacter", "INTEGER NOT NULL DEFAULT 0"},
        {"count", "INTEGER NOT NULL DEFAULT 0"}}},
      {"user_review",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"lastReviewVersion", "TEXT NOT NULL DEFAULT 0"},
        {"canShowPopup", "INTEGER NOT NULL DEFAULT 0"},
        {"hasShownInitialPopup", "INTEGER NOT NULL DEFAULT 0"},
        {"neverShowPopupAgain", "INTEGER NOT NULL DEFAULT 0"},
        {"moveToReviewUrl", "INTEGER NOT NULL DEFAULT 0"},
        {"canGetReviewIncentive", "INTEGER NOT NULL DEFAULT 0"}}},
      {"user_s_code", {{"id", "INTEGER PRIMARY KEY NOT NULL"}, {"hasIncentive", "INTEGER NOT NULL DEFAULT 0"}}},
      {"user_stage",
       {{"stageId", "INTEGER PRIMARY KEY NOT NULL"},
        {"isClear", "INTEGER NOT NULL DEFAULT 0"},
        {"coin", "TEXT NOT NULL DEFAULT 0"}}},
      {"user_stage_event",
       {{"stageId", "INTEGER PRIMARY KEY NOT NULL"},
        {"isClear", "INTEGER NOT NULL DEFAULT 0"},
        {"coin", "TEXT NOT NULL DEFAULT 0"}}},
      {"user_status",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"coin", "INTEGER NOT NULL DEFAULT 0"},
        {"characterId", "INTEGER NOT NULL DEFAULT 1"},
        {"currentStageSelectType", "TEXT NOT NULL DEFAULT 0"},
        {"currentStageSelectPage", "INTEGER NOT NULL DEFAULT 0"},
        {"lastShareDate", "INTEGER NOT NULL DEFAULT 0"},
        {"lastWatchVideoAdDate", "INTEGER NOT NULL DEFAULT 0"},
        {"tutorialStep", "INTEGER NOT NULL DEFAULT 0"},
        {"settingBgm", "INTEGER NOT NULL DEFAULT 0"},
        {"settingNotification", "INTEGER NOT NULL DEFAULT 0"},
        {"settingSe", "INTEGER NOT NULL DEFAULT 0"},
        {"foxInitialization", "INTEGER NOT NULL DEFAULT 0"},
        {"versionNumber", "INTEGER NOT NULL DEFAULT 0"},
        {"interstitialAdCountResultToStageSelect", "INTEGER NOT NULL DEFAULT 0"},
        {"interstitialAdCountRetry", "INTEGER NOT NULL DEFAULT 0"},
        {"interstitialAdCountCharacterSelectToStageSelect", "INTEGER NOT NULL DEFAULT 0"},
        {"interstitialAdCountLaunch", "INTEGER NOT NULL DEFAULT 0"},
        {"interstitialAdCountResultPopup", "INTEGER NOT NULL DEFAULT 0"},
        {"canShowInterstitialAd", "INTEGER NOT NULL DEFAULT 0"},
        {"gachaPlayCount", "INTEGER NOT NULL DEFAULT 0"},
        {"twitterShareCount", "INTEGER NOT NULL DEFAULT 0"},
        {"facebookShareCount", "INTEGER NOT NULL DEFAULT 0"},
        {"hasInitializedUserCoin", "INTEGER NOT NULL DEFAULT 0"}}},
      {"version_master",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"versionNumber", "INTEGER NOT NULL DEFAULT 0"},
        {"everyTimeUpdate", "INTEGER NOT NULL DEFAULT 0"},
        {"iOSsubmitVersion", "TEXT NOT NULL DEFAULT 0"},
        {"iOSHideSCodeVersion", "TEXT NOT NULL DEFAULT 0"}}},
      {"word",
       {{"id", "INTEGER PRIMARY KEY NOT NULL"},
        {"name", "TEXT NOT NULL DEFAULT 0"},
        {"value", "TEXT NOT NULL DEFAULT 0"}}},
  };
  return tables;
}

// PRAGMA table_info splits a declaration into its type and its default.
ColumnInfo expectedInfo(const char* name, const std::string& declaration) {
  // For "INTEGER NOT NULL DEFAULT 1" the marker is found at 16, which leaves "INTEGER NOT NULL",
  // and the cut at the first space leaves "INTEGER". Without a default, find returns npos and
  // substr keeps the whole declaration.
  std::string type = declaration.substr(0, declaration.find(" DEFAULT "));
  // PRIMARY KEY and NOT NULL are constraints, not part of the type.
  type = type.substr(0, type.find(' '));
  size_t at = declaration.find(" DEFAULT ");
  return {name, type, at == std::string::npos ? "" : declaration.substr(at + 9)};
}
}  // namespace

TEST_F(DatabaseTest, FreshDirectoryGetsEveryTableWithItsColumnsInOrder) {
  std::vector<std::string> expectedNames;
  for (const ExpectedTable& table : expectedTables()) {
    expectedNames.push_back(table.name);
    // The vectors are compared position by position, so two swapped columns fail even when both
    // exist. Only name, type and default are read back from the file; NOT NULL and PRIMARY KEY are
    // checked by the next test, in the declared text.
    std::vector<ColumnInfo> expected;
    for (const auto& [name, declaration] : table.columns) expected.push_back(expectedInfo(name, declaration));
    EXPECT_EQ(database_test::tableInfo(dbPath(), table.name), expected) << table.name;
  }
  // The list is in enum order with game_master first, while tableNames returns the names sorted,
  // so both sides need the same order. Comparing the full list also catches a table that should
  // not be there.
  std::sort(expectedNames.begin(), expectedNames.end());
  EXPECT_EQ(database_test::tableNames(dbPath()), expectedNames);
}

TEST_F(DatabaseTest, TableClassesCarryTheirSchemaAndTheGenericObjectsAreBound) {
  // Has to be fatal: the loop indexes the list up to kTableCount, and a shorter list would be read
  // past its end.
  ASSERT_EQ(static_cast<int>(expectedTables().size()), kTableCount);
  for (int i = 0; i < kTableCount; ++i) {
    const ExpectedTable& expected = expectedTables()[i];
    sqliteDAO* table = tableDAOOf(static_cast<kTable>(i));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getTableName(), expected.name);
    std::vector<std::string> names, types;
    for (const auto& [name, declaration] : expected.columns) {
      names.push_back(name);
      types.push_back(declaration);
    }
    EXPECT_EQ(table->getColumns(), names) << expected.name;
    EXPECT_EQ(table->getTypes(), types) << expected.name;

    sqliteDAO* generic = sqliteDAO::getInstance(static_cast<kTable>(i));
    // Each table has two objects, one of its own class and a generic one kept per enum value. They
    // must stay separate, because the migration tests give the generic one a shortened schema and
    // still rely on the class object for the full one.
    EXPECT_NE(generic, table);
    EXPECT_EQ(generic, sqliteDAO::getInstance(static_cast<kTable>(i)));
    EXPECT_EQ(generic->getTableName(), expected.name);
    EXPECT_EQ(generic->getDBPath(), dbPath());
  }
}

TEST_F(DatabaseTest, SecondLaunchSaysEachTableExistsOnceAndChangesNothing) {
  // Puts a row into the file before the snapshot, so the comparison at the end covers stored data
  // as well as the schema.
  UserAreaDAO::getInstance()->replaceByValues({"id", "isOpened"}, {1, 1});
  std::string before = database_test::readFile(dbPath());
  log().clear();
  ASSERT_TRUE(DatabaseSetup::initSqlite());
  for (const ExpectedTable& table : expectedTables()) {
    // This needs count to match a whole line rather than a fragment, since the message for stage
    // is also the tail of the one for user_stage, and a fragment search would find it twice.
    EXPECT_EQ(log().count(std::string(table.name) + "は既にある"), 1) << table.name;
  }
  EXPECT_FALSE(log().contains("ALTER TABLE"));
  EXPECT_FALSE(log().contains("moved aside"));
  // Bytes are compared instead of rows, so a rewrite that leaves the same rows behind would still
  // show up.
  EXPECT_EQ(database_test::readFile(dbPath()), before);
}

// An older install's user_status lacks the trailing columns: they are added with their
// defaults, one logged line each, and the row stays.
TEST(DatabaseMigrationTest, OlderUserStatusGainsTrailingColumnsAndKeepsItsRow) {
  testing_support::TempWritableDir dir;
  testing_support::LogCapture log;
  ASSERT_TRUE(DatabaseSetup::initSqlite());
  // These references come from the class object, so they keep the full schema when the generic
  // object is cut down below.
  const std::vector<std::string>& columns = UserStatusDAO::getInstance()->getColumns();
  const std::vector<std::string>& types = UserStatusDAO::getInstance()->getTypes();
  // Keeps indexes 0 to 9, id to settingNotification. Of the 23 columns, the 13 from settingSe at
  // index 10 to hasInitializedUserCoin at index 22 are left out.
  const size_t kept = 10;
  sqliteDAO* generic = sqliteDAO::getInstance(kTable::user_status);
  ASSERT_TRUE(generic->initParam("user_status",
                                 {{columns.begin(), columns.begin() + kept}, {types.begin(), types.begin() + kept}}));
  // The full table from the first launch has to go first, so that createTable builds the short one
  // from nothing instead of meeting an existing table.
  ASSERT_EQ(generic->dropTable(), 0);
  ASSERT_EQ(generic->createTable(), 0);
  // The values differ from the column defaults, 3 against a default of 1 for characterId for
  // example, so a row that was rebuilt from defaults could not pass for the old one.
  ASSERT_EQ(generic->replaceByValues({"id", "coin", "characterId", "currentStageSelectType"}, {0, 77, 3, "event"}),
            SQLITE_OK);

  log.clear();
  ASSERT_TRUE(DatabaseSetup::initSqlite());
  EXPECT_EQ(database_test::columnNames(dir.path() + "tavisu.db", "user_status"), columns);
  // The number in the log line is the column's zero-based index in the full schema, so the
  // expected lines run from 10 to 22.
  for (size_t i = kept; i < columns.size(); ++i) {
    EXPECT_EQ(log.count("[ALTER TABLE]::" + std::to_string(i) + "番目のカラム追加成功"), 1) << i;
  }
  // The "already exists" line belongs to a table that needed nothing, so it must be absent when
  // columns were added.
  EXPECT_EQ(log.count("user_statusは既にある"), 0);
  DBRow row = UserStatusDAO::getInstance()->getDataById(0);
  EXPECT_EQ(row["coin"], "77");
  EXPECT_EQ(row["characterId"], "3");
  EXPECT_EQ(row["currentStageSelectType"], "event");
  // versionNumber and hasInitializedUserCoin are among the added columns. The old row was written
  // before they existed, so it reads their declared default of 0.
  EXPECT_EQ(row["versionNumber"], "0");
  EXPECT_EQ(row["hasInitializedUserCoin"], "0");
}

// A missing column that cannot be added stops the migration there, with the exact line.
TEST(DatabaseMigrationTest, ColumnThatCannotBeAddedStopsTheMigration) {
  testing_support::TempWritableDir dir;
  testing_support::LogCapture log;
  sqliteDAO* generic = sqliteDAO::getInstance(kTable::s_code);
  ASSERT_TRUE(DatabaseSetup::initSqlite());
  // Describes s_code with two of its eight columns. The class object still knows all eight, and
  // that difference is what createTable meets further down.
  ASSERT_TRUE(generic->initParam("s_code", {{"id", "keyword"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"}}));
  ASSERT_EQ(generic->dropTable(), 0);
  ASSERT_EQ(generic->createTable(), 0);
  log.clear();
  // The table exists, so the call goes on to add the first absent column, incentiveType. It
  // returns 0 even though that fails, so the return value does not tell a caller about an
  // incomplete table; the log does.
  ASSERT_EQ(SCodeDAO::getInstance()->createTable(), 0);
  EXPECT_EQ(log.count("sql:ALTER TABLE \"s_code\" ADD COLUMN \"incentiveType\" TEXT NOT NULL;"), 1);
  // SQLite refuses to add a NOT NULL column without a default, as existing rows would have no
  // value for it. The user_status columns above carry DEFAULT 0, which is why the same step works
  // there.
  EXPECT_EQ(log.count("失敗 alter　:1 ，原因:Cannot add a NOT NULL column with default value NULL\n"), 1);
  // No column was added at all: the later ones are not reported as added after the first failure,
  // and the table keeps the two it had.
  EXPECT_FALSE(log.contains("カラム追加成功"));
  EXPECT_EQ(database_test::columnNames(dir.path() + "tavisu.db", "s_code"),
            (std::vector<std::string>{"id", "keyword"}));
}
