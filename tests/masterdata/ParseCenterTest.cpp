/*
 * Checks the parsing step alone, without a database: dataParse() reads a document's text and
 * leaves texts in the parsed map. A table area gives two entries, "areaStructure" with the row of
 * names and the row of declarations, and "areaDetail" with the data rows. The tests also cover
 * which tables each document kind registers and what happens to text that is not a document.
 */
#include <gtest/gtest.h>

#include "DocumentText.h"
#include "MasterData/ParseCenter.h"
#include "TestSupport.h"

using masterdata_test::DocumentText;
using masterdata_test::quoted;
using masterdata_test::TableText;
using Rows = ParseCenter::Rows;

namespace {

const char* const kKey = "INTEGER PRIMARY KEY NOT NULL";

// The check does not stop the test, as a helper that returns a value cannot use the fatal form.
// After a failed parse the comparisons in the caller still run and fail too.
ParseCenter parse(const std::string& text) {
  ParseCenter center(ParseCenter::kMasterType::kGameMaster);
  EXPECT_TRUE(center.dataParse(text));
  return center;
}

TEST(ParseCenterTest, RegistersTheTablesOfEachDocumentKind) {
  EXPECT_EQ(ParseCenter(ParseCenter::kMasterType::kGameMaster).tables.size(), 16u);
  ParseCenter version(ParseCenter::kMasterType::kVersion);
  ASSERT_EQ(version.tables.size(), 1u);
  EXPECT_EQ(version.tables.begin()->first, "version_master");
  // The value 7 stands outside the two kinds used here; it must give an empty table list and not
  // fall back to one of them.
  EXPECT_TRUE(ParseCenter(static_cast<ParseCenter::kMasterType>(7)).tables.empty());
}

// Numbers are printed with six decimals whatever the column; strings are kept as they are.
TEST(ParseCenterTest, RowValuesBecomeTextsByTheirDeclaration) {
  DocumentText d = masterdata_test::sampleGameMaster();
  // The column does not matter: 3 in a TEXT column becomes "3.000000" and 1e3 becomes
  // "1000.000000", while the string "12" under the INTEGER key stays "12". Conversion to the
  // column's type happens later, on import.
  d.tables["area"] = {{"id", "label", "weight", "note"},
                      {kKey, "TEXT NOT NULL", "REAL NOT NULL", "TEXT NOT NULL"},
                      {{quoted("12"), "3", "2.5", quoted("３つ")}, {"-4", "1e3", quoted("x"), quoted("")}}};
  ParseCenter center = parse(d.json());
  EXPECT_EQ(center.parsed["areaStructure"],
            (Rows{{"id", "label", "weight", "note"}, {kKey, "TEXT NOT NULL", "REAL NOT NULL", "TEXT NOT NULL"}}));
  EXPECT_EQ(center.parsed["areaDetail"],
            (Rows{{"12", "3.000000", "2.500000", "３つ"}, {"-4.000000", "1000.000000", "x", ""}}));
}

TEST(ParseCenterTest, NumSmallerThanTheNamesTakesTheFirstNames) {
  DocumentText d = masterdata_test::sampleGameMaster();
  // The typed table has to go first, so that the raw one is the document's only area.
  d.tables.erase("area");
  // With num 2, key_2 is ignored in the names, the declarations and the row alike, so the row has
  // two cells left.
  d.raw["area"] = R"([{"num":2,"key_0":"id","key_1":"coin","key_2":"extra"},
                      {"num":2,"key_0":"INTEGER PRIMARY KEY NOT NULL","key_1":"INTEGER NOT NULL","key_2":"TEXT NOT NULL"},
                      {"key_0":1,"key_1":5,"key_2":"dropped"}])";
  ParseCenter center = parse(d.json());
  EXPECT_EQ(center.parsed["areaStructure"], (Rows{{"id", "coin"}, {kKey, "INTEGER NOT NULL"}}));
  EXPECT_EQ(center.parsed["areaDetail"], (Rows{{"1.000000", "5.000000"}}));
}

TEST(ParseCenterTest, DebugLogsEveryCell) {
  testing_support::LogCapture log;
  ParseCenter::debug({{"a", "b"}, {"c"}});
  EXPECT_EQ(log.count("childDic:a"), 1);
  EXPECT_EQ(log.count("childDic:b"), 1);
  EXPECT_EQ(log.count("childDic:c"), 1);
}

TEST(ParseCenterTest, TextThatIsNotADocumentLeavesParsedEmpty) {
  testing_support::LogCapture log;
  ParseCenter center(ParseCenter::kMasterType::kGameMaster);
  // Left in place to show that a failed parse also clears what an earlier one stored.
  center.parsed["stale"] = {};
  EXPECT_FALSE(center.dataParse("{\"gameMaster\": {\"area\": [1,"));
  EXPECT_TRUE(center.parsed.empty());
  EXPECT_EQ(log.count("error"), 1);
  EXPECT_TRUE(log.contains("syntax error at line 1 near: "));
}

// The body is parsed from exactly its bytes: a zero byte inside is not an end of text.
TEST(ParseCenterTest, AZeroByteInsideTheTextIsASyntaxError) {
  std::string text = masterdata_test::versionDocument(1, 0).json();
  // Lands behind the table's closing bracket and before the last two braces.
  text.insert(text.size() - 2, 1, '\0');
  ParseCenter center(ParseCenter::kMasterType::kVersion);
  EXPECT_FALSE(center.dataParse(text));
}

}  // namespace
