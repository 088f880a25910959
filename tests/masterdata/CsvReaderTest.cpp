/*
 * Feeds small texts to the CSV parser and checks the cells, the starting line of each record and
 * the single error given for damaged input. No files are read; "t.csv" is just the name passed
 * along for messages.
 */
#include <gtest/gtest.h>

#include "CsvReader.h"

using masterdata::CsvFile;
using masterdata::CsvReader;
using masterdata::Diagnostics;

namespace {

using Cells = std::vector<std::string>;

TEST(CsvReaderTest, ReadsQuotedFieldsAndKeepsTheLineOfEachRecord) {
  const std::string text =
      "\xEF\xBB\xBFid,name,value\r\n"
      "# a comment\n"
      "\n"
      "1,\"a, b\",\"say \"\"hi\"\"\"\n"
      "2,\"two\nlines\",\n"
      "3,plain,last";
  CsvFile csv;
  Diagnostics diagnostics;
  ASSERT_TRUE(CsvReader::parse(text, "t.csv", &csv, diagnostics)) << diagnostics.format();
  ASSERT_EQ(csv.records.size(), 4u);
  EXPECT_EQ(csv.records[0].cells, (Cells{"id", "name", "value"}));
  EXPECT_EQ(csv.records[1].line, 4);
  EXPECT_EQ(csv.records[1].cells, (Cells{"1", "a, b", "say \"hi\""}));
  EXPECT_EQ(csv.records[2].line, 5);
  EXPECT_EQ(csv.records[2].cells, (Cells{"2", "two\nlines", ""}));
  EXPECT_EQ(csv.records[3].line, 7);
  EXPECT_EQ(csv.records[3].cells, (Cells{"3", "plain", "last"}));
}

TEST(CsvReaderTest, RefusesDamagedTextNamingTheLine) {
  const struct {
    const char* name;
    std::string text;
    int line;
    const char* fragment;
  } cases[] = {
      {"open quote", "id,name\n1,\"never\nclosed\n", 2, "not closed"},
      {"quote inside a field", "id,name\n1,half\"way\n", 2, "double quote inside"},
      {"text after a quote", "id,name\n1,\"done\"x\n", 2, "after the closing quote"},
      {"broken UTF-8", "id,name\n1,ok\n2,\xE3\x81\n", 3, "not valid UTF-8"},
      {"overlong UTF-8", "id,name\n1,\xC0\xAF\n", 2, "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CsvFile csv;
    Diagnostics diagnostics;
    EXPECT_FALSE(CsvReader::parse(c.text, "t.csv", &csv, diagnostics));
    ASSERT_EQ(diagnostics.entries().size(), 1u);
    EXPECT_EQ(diagnostics.entries()[0].line, c.line);
    EXPECT_TRUE(diagnostics.hasErrorContaining(c.fragment)) << diagnostics.format();
  }
}

}  // namespace
