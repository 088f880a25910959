/*
 * Runs the table objects against a real database file and checks results, stored rows and log
 * lines together. The import tests set a structure, rebuild the table from it and insert rows of
 * text, which the declarations turn into typed values. The others cover lookups, writes with bound
 * values, statements put together from text fragments, and records read from a plist. Rows are
 * mostly checked through the support code's own dump, so that a fault shared by a table object's
 * write and read would still show.
 */
#include <gtest/gtest.h>

#include "Database/SqlCipher.h"
#include "Database/TableDAO.h"
#include "DatabaseTestSupport.h"

using database_test::DatabaseTest;

namespace {
const std::string kKey = "INTEGER PRIMARY KEY NOT NULL";

// The import's three steps on a generic object, as the master-data import runs them.
struct Import {
  bool accepted;
  int dropped;
  int created;
  int inserted;
};
// The structure has to be set first, since the later steps take the table's name and columns from
// it, and the old table must go before the new one is made. No step stops the next, so a test can
// look at each result.
Import rewrite(sqliteDAO* table, const std::string& name, const TableStructure& structure,
               const std::vector<std::vector<std::string>>& rows) {
  Import result;
  result.accepted = table->initParam(name, structure);
  result.dropped = table->dropTable();
  result.created = table->createTable();
  result.inserted = table->insertParseData(rows);
  return result;
}
}  // namespace

TEST_F(DatabaseTest, ImportBindsByDeclarationAndReadsBackAsTheDatabasePrintsIt) {
  sqliteDAO* table = sqliteDAO::getInstance(kTable::parameter_number);
  Import result =
      rewrite(table, "parameter_number",
              {{"id", "whole", "real", "text"}, {kKey, "INTEGER NOT NULL", "REAL NOT NULL", "TEXT NOT NULL"}},
              {{"1.000000", "3.000000", "3.000000", "3.000000"}, {"2", "12", "0.25", "it's"}});
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(result.inserted, 0);
  // The same text "3.000000" ends as 3, 3.0 or 3.000000, depending on whether its column is
  // declared INTEGER, REAL or TEXT.
  EXPECT_EQ(database_test::dumpRows(dbPath(), "parameter_number"),
            (std::vector<std::string>{"1|3|3.0|3.000000", "2|12|0.25|it's"}));
  // One logged statement for two rows, with question marks where the values go.
  EXPECT_EQ(log().count("sql:INSERT INTO \"parameter_number\" (\"id\",\"whole\",\"real\",\"text\") VALUES (?,?,?,?);"),
            1);
}

// Whatever fails during the import, none of its rows stay.
TEST_F(DatabaseTest, FailedImportRollsBackEveryRow) {
  // In the first case VARCHAR is a type the binding does not know, so the name stays NULL and the
  // first row already fails. In the second, rows 1 and 2 are in before the repeated key 1 fails,
  // and they must go again. Code 19 is SQLITE_CONSTRAINT.
  struct Case {
    const char* what;
    std::vector<std::string> declarations;
    std::vector<std::vector<std::string>> rows;
    const char* logged;
  } cases[] = {
      {"unrecognised NOT NULL declaration leaves the value unbound",
       {kKey, "VARCHAR NOT NULL"},
       {{"1", "a"}, {"2", "b"}},
       "SQL実行失敗 : 19 , 原因：NOT NULL constraint failed: word.name"},
      {"repeated key in the last row",
       {kKey, "TEXT NOT NULL"},
       {{"1", "a"}, {"2", "b"}, {"1", "c"}},
       "SQL実行失敗 : 19 , 原因：UNIQUE constraint failed: word.id"},
  };
  for (const Case& c : cases) {
    log().clear();
    Import result = rewrite(sqliteDAO::getInstance(kTable::word), "word", {{"id", "name"}, c.declarations}, c.rows);
    // 1 is the failure flag here, not one inserted row.
    EXPECT_EQ(result.inserted, 1) << c.what;
    EXPECT_EQ(log().count(c.logged), 1) << c.what;
    EXPECT_TRUE(database_test::dumpRows(dbPath(), "word").empty()) << c.what;
  }
}

TEST_F(DatabaseTest, StructureSetTwiceKeepsOnlyTheSecond) {
  sqliteDAO* table = sqliteDAO::getInstance(kTable::version_master);
  ASSERT_TRUE(table->initParam("version_master", {{"id", "a", "b"}, {kKey, "TEXT NOT NULL", "TEXT NOT NULL"}}));
  Import result = rewrite(table, "version_master", {{"id", "versionNumber"}, {kKey, "INTEGER NOT NULL"}}, {{"1", "7"}});
  // Had the second structure been added to the first, the list would read id, a, b, id,
  // versionNumber.
  EXPECT_EQ(table->getColumns(), (std::vector<std::string>{"id", "versionNumber"}));
  EXPECT_EQ(result.inserted, 0);
  EXPECT_EQ(database_test::columnNames(dbPath(), "version_master"), (std::vector<std::string>{"id", "versionNumber"}));
  EXPECT_EQ(database_test::dumpRows(dbPath(), "version_master"), std::vector<std::string>{"1|7"});
}

TEST_F(DatabaseTest, DroppingAMissingTableSaysSoAndSucceeds) {
  sqliteDAO* table = sqliteDAO::getInstance(kTable::stage);
  // This call makes sure the table is gone; the log is then cleared, so the message counted below
  // belongs to the second drop.
  ASSERT_EQ(table->dropTable(), 0);
  log().clear();
  EXPECT_EQ(table->dropTable(), 0);
  EXPECT_EQ(log().count("stageは存在していない"), 1);
}

TEST_F(DatabaseTest, LookupsByIdAndCount) {
  UserStageDAO* stages = UserStageDAO::getInstance();
  ASSERT_EQ(stages->replaceByValues({"stageId", "isClear", "coin"}, {4, true, "1,0,1"}), SQLITE_OK);
  ASSERT_EQ(stages->replaceByValues({"stageId", "isClear", "coin"}, {9, false, "0,0,0"}), SQLITE_OK);
  // Values come back as text whatever their type was: 4 as "4" and true as "1".
  EXPECT_EQ(stages->getDataById(4), (DBRow{{"stageId", "4"}, {"isClear", "1"}, {"coin", "1,0,1"}}));
  EXPECT_TRUE(stages->getDataById(5).empty());
  EXPECT_EQ(stages->getOneDataById(9, "coin"), "0,0,0");
  // An unknown column gives an empty string, which a caller cannot tell from a stored empty text.
  EXPECT_EQ(stages->getOneDataById(9, "missing"), "");
  // The table keys on stageId, not id.
  EXPECT_EQ(stages->countAlldata(), 2);
  EXPECT_EQ(stages->getAllData().size(), 2u);
}

// Values travel as parameters: quotes and SQL inside them are stored as text.
TEST_F(DatabaseTest, BoundWritesStoreHostileTextLiterally) {
  // Pasted between quotes, this text would close the string and the value list and start a
  // statement of its own.
  const std::string hostile = "1'); DROP TABLE user_review; --";
  UserReviewDAO* review = UserReviewDAO::getInstance();
  ASSERT_EQ(review->replaceByValues({"id", "lastReviewVersion"}, {1, hostile}), SQLITE_OK);
  EXPECT_EQ(review->getOneDataById(1, "lastReviewVersion"), hostile);

  // The first list holds the values to set, the second the conditions; the hostile text serves as
  // a condition here.
  ASSERT_EQ(review->updateByValues({{"canShowPopup", 1}}, {{"lastReviewVersion", hostile}}), SQLITE_OK);
  EXPECT_EQ(review->getDataByValues({{"canShowPopup", 1}}).size(), 1u);
  EXPECT_EQ(review->getDataByCondition({{"lastReviewVersion", hostile}}).size(), 1u);

  ASSERT_EQ(review->insertByValues({"id", "lastReviewVersion"}, {2, "x"}), SQLITE_OK);
  // Unlike replace, insert does not overwrite: key 2 exists, so the call fails and "x" stays.
  EXPECT_EQ(review->insertByValues({"id", "lastReviewVersion"}, {2, "y"}), SQLITE_CONSTRAINT);
  // No conditions match both rows, so the limit of 1 decides the count.
  EXPECT_EQ(review->getDataByValues({}, 1).size(), 1u);
  ASSERT_EQ(review->deleteByValues({{"id", 2}}), SQLITE_OK);
  EXPECT_EQ(review->countAlldata(), 1);

  // A column name cannot be bound as a parameter and has to go into the statement's text, so a
  // name that is no plain identifier is refused.
  EXPECT_EQ(review->replaceByValues({"id", "lastReviewVersion\" = 1 --"}, {1, "x"}), SQLITE_MISUSE);
  // One column for two values is refused as well.
  EXPECT_EQ(review->replaceByValues({"id"}, {1, "x"}), SQLITE_RANGE);
  // Both refused calls named key 1, so either would have overwritten this row had it run.
  EXPECT_EQ(review->getOneDataById(1, "lastReviewVersion"), hostile);
}

TEST_F(DatabaseTest, SentenceFormsLogTheirStatementAndResult) {
  UserAreaDAO* areas = UserAreaDAO::getInstance();
  // The fragments go into the statement as written, so quoting is up to the caller.
  EXPECT_EQ(areas->replaceBySentence("id, isOpened", "1,1"), SQLITE_OK);
  EXPECT_EQ(log().count("SQL : REPLACE INTO \"user_area\" (id, isOpened) VALUES (1,1);"), 1);
  EXPECT_EQ(log().count("OK! 0, not an error"), 1);
  // An empty condition updates every row. Row 1 is then closed, row 2 is added and row 1 deleted,
  // which leaves 2|1.
  EXPECT_EQ(areas->updateBySentence("isOpened = 0", ""), SQLITE_OK);
  EXPECT_EQ(areas->insertDataBySentence("id, isOpened", "2,1"), SQLITE_OK);
  EXPECT_EQ(areas->deleteBySentence("id = 1"), SQLITE_OK);
  EXPECT_EQ(database_test::dumpRows(dbPath(), "user_area"), std::vector<std::string>{"2|1"});
  EXPECT_EQ(areas->getDataBySentence("isOpened = 1", 1).size(), 1u);

  log().clear();
  EXPECT_EQ(areas->insertDataBySentence("id, nothing", "3,1"), SQLITE_ERROR);
  EXPECT_EQ(log().count("失敗 : 1 , 原因：table user_area has no column named nothing"), 1);
}

TEST_F(DatabaseTest, PlistRecordsAreInsertedInOrder) {
  // Each array lists its values in column order. The dataNum of 3 is one more than the two
  // records, data1 and data2, and just those two rows are expected.
  std::string path = dirPath() + "words.plist";
  database_test::writeFile(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>dataNum</key><integer>3</integer>
  <key>dict</key><dict>
    <key>data1</key><array><string>1</string><string>title</string><string>たびす</string></array>
    <key>data2</key><array><string>2</string><string>quote</string><string>it's</string></array>
  </dict>
</dict></plist>)");
  WordDAO::getInstance()->insertFromPlist(path);
  EXPECT_EQ(database_test::dumpRows(dbPath(), "word"), (std::vector<std::string>{"1|title|たびす", "2|quote|it's"}));
}

TEST(DatabaseDumpTest, DumpsLogEveryKeyAndValue) {
  // The dump functions are static and get their rows as arguments, so this test needs no database,
  // only its own log capture.
  testing_support::LogCapture log;
  sqliteDAO::dumpTable({{{"id", "1"}}}, "t");
  sqliteDAO::dumpRecord({{"id", "2"}});
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"\n[DUMP]-------------> t", "    [DUMP RECORD]-------->",
                                                   "    key[id] value[1]", "    [DUMP RECORD]--------<",
                                                   "[DUMP]<------------- t\n", "[DUMP_RECORD]-------------> ",
                                                   "key[id] value[2]", "[DUMP_RECORD]<-------------"}));
}
