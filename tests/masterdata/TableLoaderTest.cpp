/*
 * Runs short CSV texts through the reader, the schema and the loader and checks what comes out.
 * One helper runs both stages, so a text may be refused by either of them. Accepted rows are
 * compared as normalized strings in schema column order, refused texts by the line of the first
 * diagnostic and a fragment of a message.
 */
#include <gtest/gtest.h>

#include "CsvReader.h"
#include "MasterSchema.h"
#include "TableLoader.h"

using namespace masterdata;

namespace {

// The && skips the loader when parsing fails. The table name must be one the schema knows, because
// the result of find is dereferenced at once.
bool load(const std::string& table, const std::string& text, Diagnostics& diagnostics, MasterTable* out) {
  CsvFile csv;
  return CsvReader::parse(text, table + ".csv", &csv, diagnostics) &&
         TableLoader::load(*MasterSchema::find(table), csv, diagnostics, out);
}

// The header of a table and `count` rows of zeros with keys 1, 2, ...
std::string rowsOfZeros(const std::string& table, int count) {
  const TableSchema& schema = *MasterSchema::find(table);
  std::string text;
  for (const ColumnSchema& column : schema.columns) text += (text.empty() ? "" : ",") + column.name;
  for (int key = 1; key <= count; ++key) {
    text += "\n" + std::to_string(key);
    // Starts at 1 because the key already fills the first column; with three columns the second
    // row reads 2,0,0.
    for (size_t i = 1; i < schema.columns.size(); ++i) text += ",0";
  }
  return text + "\n";
}

TEST(TableLoaderTest, RowsComeOutInTableOrderAndStoredForm) {
  Diagnostics diagnostics;
  MasterTable table;
  // The header runs number, name, id while the stored order starts with id, and the cells carry
  // blanks, a leading zero and an exponent: 07 becomes 7, 2.50 becomes 2.5 and 1e3 becomes 1000.
  ASSERT_TRUE(load("parameter_number", "number,name,id\n 2.50 ,icon_ad_x_game, 07\n1e3,gacha_se_frame,8\n", diagnostics,
                   &table))
      << diagnostics.format();
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].values, (std::vector<std::string>{"7", "icon_ad_x_game", "2.5"}));
  EXPECT_EQ(table.rows[0].line, 2);
  EXPECT_EQ(table.rows[1].values, (std::vector<std::string>{"8", "gacha_se_frame", "1000"}));
}

TEST(TableLoaderTest, RefusesCellsAndRowsTheGameCannotUse) {
  const struct {
    const char* name;
    const char* table;
    const char* text;
    // Line of the first diagnostic: 1 for faults of the header or the row count, 2 and up for data
    // rows, 0 for a file without text.
    int line;
    const char* fragment;
  } cases[] = {
      {"repeated key", "area", "id,incentiveCoin,colorType\n1,0,1\n2,0,1\n1,5,2\n", 4,
       "duplicate id \"1\" (first on line 2)"},
      {"repeated word", "word", "id,name,value\n1,banner_url,\n2,banner_url,x\n", 3, "duplicate name \"banner_url\""},
      {"repeated title count", "gacha_title", "id,count,title\n1,5,a\n2,5,b\n", 3, "duplicate count \"5\""},
      {"not a number", "area", "id,incentiveCoin,colorType\n1,ten,1\n", 2,
       "incentiveCoin: \"ten\" is not a whole number"},
      {"fraction in an integer", "area", "id,incentiveCoin,colorType\n1,1.5,1\n", 2, "not a whole number"},
      {"beyond 32 bits", "area", "id,incentiveCoin,colorType\n1,3000000000,1\n", 2, "outside the range"},
      {"key below 1", "area", "id,incentiveCoin,colorType\n0,0,1\n", 2, "keys start at 1"},
      {"flag not 0 or 1", "character",
       "id,name,description,iOSVersion,androidVersion,rarity,bgm,effect,displayOrder,hideCharacterSelect\n"
       "1,a,b,1.0,1.0,normal,,yes,1,0\n",
       2, "effect: \"yes\" is not 0 or 1"},
      {"not a real", "parameter_number", "id,name,number\n1,x,nan\n", 2, "not a decimal number"},
      {"hex real", "parameter_number", "id,name,number\n1,x,0x10\n", 2, "not a decimal number"},
      {"unknown column", "area", "id,incentiveCoin,colorType,colour\n", 1, "unknown column \"colour\""},
      {"missing column", "area", "id,colorType\n", 1, "lacks the column \"incentiveCoin\""},
      {"repeated column", "area", "id,incentiveCoin,colorType,id\n", 1, "column \"id\" appears twice"},
      {"short row", "area", "id,incentiveCoin,colorType\n1,0\n", 2, "has 2 fields, the header has 3"},
      {"two game rows", "game_master", nullptr, 1, "needs exactly one row"},
      {"no character", "character",
       "id,name,description,iOSVersion,androidVersion,rarity,bgm,effect,displayOrder,hideCharacterSelect\n", 1,
       "needs at least one row"},
      {"empty file", "area", "", 0, "needs at least the header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A null text asks for two generated rows with the distinct keys 1 and 2, so no key repeats
    // and the row count is what gets refused.
    std::string text = c.text ? c.text : rowsOfZeros(c.table, 2);
    Diagnostics diagnostics;
    MasterTable table;
    EXPECT_FALSE(load(c.table, text, diagnostics, &table));
    // Stops here when nothing was reported, since entry 0 is read next.
    ASSERT_GE(diagnostics.errorCount(), 1);
    EXPECT_EQ(diagnostics.entries()[0].line, c.line) << diagnostics.format();
    EXPECT_TRUE(diagnostics.hasErrorContaining(c.fragment)) << diagnostics.format();
  }
}

}  // namespace
