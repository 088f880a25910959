/*
 * Feeds table structures that carry SQL or break the column rules to the generic table object,
 * then asks the syntax rules directly about ordinary declarations. The first test writes one area
 * row, puts each bad structure through set, drop, create, insert and read, and afterwards compares
 * the file with its state before the loop. The same object serves every case, so a refusal must
 * also hold for the calls that follow it. The second test keeps the rules from being too strict
 * for the declarations the tables really use.
 */
#include <gtest/gtest.h>

#include "Database/SqlCipher.h"
#include "Database/SqlSyntax.h"
#include "Database/TableDAO.h"
#include "DatabaseTestSupport.h"

using database_test::DatabaseTest;

namespace {
const std::string kKey = "INTEGER PRIMARY KEY NOT NULL";

struct HostileCase {
  const char* what;
  std::string table;
  TableStructure structure;
};

// The structure's first row holds the column names and the second their declarations, paired by
// position. A case spoils one thing and leaves what surrounds it valid, so the refusal can be put
// down to that. "id" beside "ID" counts as repeated because SQLite compares column names without
// regard to case.
std::vector<HostileCase> hostileCases() {
  return {
      {"name closing the statement", "area", {{"id", "x); DROP TABLE word; --"}, {kKey, "TEXT NOT NULL"}}},
      {"name with a quote", "area", {{"id", "a\"b"}, {kKey, "TEXT NOT NULL"}}},
      {"name with a blank", "area", {{"id", "a b"}, {kKey, "TEXT NOT NULL"}}},
      {"name starting with a digit", "area", {{"id", "1st"}, {kKey, "TEXT NOT NULL"}}},
      {"empty name", "area", {{"id", ""}, {kKey, "TEXT NOT NULL"}}},
      {"name in another script", "area", {{"id", "名前"}, {kKey, "TEXT NOT NULL"}}},
      {"declaration closing the statement", "area", {{"id", "x"}, {kKey, "TEXT NOT NULL); DROP TABLE word; --"}}},
      {"default from an expression", "area", {{"id", "x"}, {kKey, "INTEGER NOT NULL DEFAULT (random())"}}},
      {"default text with a quote", "area", {{"id", "x"}, {kKey, "TEXT NOT NULL DEFAULT 'a''b'"}}},
      {"reference clause", "area", {{"id", "x"}, {kKey, "INTEGER REFERENCES word(id)"}}},
      {"check clause", "area", {{"id", "x"}, {kKey, "TEXT CHECK (1)"}}},
      {"collation", "area", {{"id", "x"}, {kKey, "TEXT COLLATE NOCASE"}}},
      {"no type word", "area", {{"id", "x"}, {kKey, "NOT NULL"}}},
      {"tab between words", "area", {{"id", "x"}, {kKey, "TEXT\tNOT NULL"}}},
      {"two defaults", "area", {{"id", "x"}, {kKey, "TEXT DEFAULT 0 DEFAULT 1"}}},
      {"empty declaration", "area", {{"id", "x"}, {kKey, ""}}},
      {"two primary keys", "area", {{"id", "x"}, {kKey, kKey}}},
      {"repeated name", "area", {{"id", "ID"}, {kKey, "TEXT NOT NULL"}}},
      {"more names than declarations", "area", {{"id", "x"}, {kKey}}},
      {"no declarations row", "area", {{"id"}}},
      {"empty structure", "area", {}},
      {"hostile table name", "area; DROP TABLE word", {{"id"}, {kKey}}},
      {"the schema table", "sqlite_master", {{"id"}, {kKey}}},
  };
}
}  // namespace

// A refused structure reaches no SQL: the table keeps its columns and rows, and no other
// table is touched, while each step logs its refusal.
TEST_F(DatabaseTest, HostileStructureIsRefusedAndNoTableIsDropped) {
  // This row is what a drop or insert that slipped through would destroy or change.
  ASSERT_EQ(AreaDAO::getInstance()->replaceByValues({"id", "incentiveCoin", "colorType"}, {1, 50, 2}), SQLITE_OK);
  std::vector<std::string> tablesBefore = database_test::tableNames(dbPath());
  std::string before = database_test::readFile(dbPath());
  sqliteDAO* generic = sqliteDAO::getInstance(kTable::area);
  for (const HostileCase& c : hostileCases()) {
    // Cleared for each case, so that "refused" cannot come from the case before.
    log().clear();
    EXPECT_FALSE(generic->initParam(c.table, c.structure)) << c.what;
    EXPECT_NE(generic->dropTable(), 0) << c.what;
    EXPECT_NE(generic->createTable(), 0) << c.what;
    // The result is a failure flag, 0 for success and 1 for failure, not a number of rows.
    EXPECT_EQ(generic->insertParseData({{"9", "9"}}), 1) << c.what;
    // The area row is still in the file, but the object must not read it under a refused
    // structure.
    EXPECT_TRUE(generic->getAllData().empty()) << c.what;
    EXPECT_TRUE(log().contains("refused")) << c.what;
    EXPECT_FALSE(log().contains("SQL : DROP")) << c.what;
  }
  EXPECT_EQ(database_test::tableNames(dbPath()), tablesBefore);
  // Comparing bytes also catches a write that would leave the table names and area rows looking
  // the same.
  EXPECT_EQ(database_test::readFile(dbPath()), before);
  EXPECT_EQ(database_test::dumpRows(dbPath(), "area"), std::vector<std::string>{"1|50|2"});

  // A valid structure afterwards is taken again.
  EXPECT_TRUE(generic->initParam(
      "area", {{"id", "incentiveCoin", "colorType"}, {kKey, "INTEGER NOT NULL", "INTEGER NOT NULL"}}));
  // Only the structure was set, with no drop or create, so the one row is that from the start of
  // the test.
  EXPECT_EQ(generic->getAllData().size(), 1u);
}

TEST(SqlSyntaxTest, DeclarationsOfTheGameAndPlainVariantsPass) {
  // The variants show that lower case, a signed fraction, a default ahead of NOT NULL, a blank
  // inside quotes and a type of several words are allowed.
  std::vector<std::string> accepted = {"INTEGER PRIMARY KEY NOT NULL",
                                       "INTEGER NOT NULL",
                                       "TEXT NOT NULL",
                                       "REAL NOT NULL",
                                       "INTEGER NOT NULL DEFAULT 0",
                                       "INTEGER NOT NULL DEFAULT 1",
                                       "TEXT NOT NULL DEFAULT 0",
                                       "REAL NOT NULL DEFAULT 0",
                                       "real not null default -0.5",
                                       "TEXT DEFAULT 'a b' NOT NULL",
                                       "UNSIGNED BIG INT",
                                       "VARCHAR NOT NULL"};
  for (const std::string& declaration : accepted)
    EXPECT_TRUE(SqlSyntax::isColumnDeclaration(declaration)) << declaration;
  for (int i = 0; i < kTableCount; ++i) {
    for (const std::string& declaration : tableDAOOf(static_cast<kTable>(i))->getTypes()) {
      EXPECT_TRUE(SqlSyntax::isColumnDeclaration(declaration)) << declaration;
    }
  }
  EXPECT_TRUE(SqlSyntax::isPlainIdentifier("_hasInitializedUserCoin2"));
  // Every character is allowed here; 65 of them are too many.
  EXPECT_FALSE(SqlSyntax::isPlainIdentifier(std::string(65, 'a')));
  // An open quote would swallow whatever SQL follows the declaration.
  EXPECT_FALSE(SqlSyntax::isColumnDeclaration("TEXT DEFAULT 'x"));
  EXPECT_FALSE(SqlSyntax::isColumnDeclaration("TEXT DEFAULT 1.2.3"));
}
