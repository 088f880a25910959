/*
 * Checks the text, JSON and number helpers against tables of inputs and expected results. The
 * cases sit mostly at the edges: group boundaries, signs, replacements that contain their own
 * search word, and values beyond what an int holds. Each table is walked by one loop that adds the
 * input to the failure message.
 */
#include <climits>
#include <cmath>

#include <gtest/gtest.h>
#include <picojson.h>

#include "TestSupport.h"
#include "Util/JsonUtil.h"
#include "Util/NumberText.h"
#include "Util/VNStringUtil.h"

namespace {

using VNUtils::VNStringUtil;

// The sign must not count as a digit when grouping: -999 stays without a comma, while -1234 gets
// one.
TEST(VNStringUtilTest, CommaFormatGroupsThousands) {
  const std::pair<long long, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {123456, "123,456"},
      {1234567, "1,234,567"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {LLONG_MAX, "9,223,372,036,854,775,807"},
  };
  for (const auto& c : cases) EXPECT_EQ(VNStringUtil::commaFormat(c.first), c.second) << c.first;
}

// The value is rounded to one decimal before it is shown, so 999.94 gives "999.9". NaN comes out
// as plain "nan", with neither comma nor decimal.
TEST(VNStringUtilTest, CommaFormatDoubleKeepsOneDecimal) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.0"},
      {999.94, "999.9"},
      {1000.0, "1,000.0"},
      {123456.7, "123,456.7"},
      {1234567.3, "1,234,567.3"},
      {-1234.5, "-1,234.5"},
      {NAN, "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(VNStringUtil::commaFormatDouble(c.first), c.second) << c.first;
  // Only the start is compared, because the double nearest to 1e30 is not exactly a one followed
  // by zeros.
  EXPECT_EQ(VNStringUtil::commaFormatDouble(1e30).substr(0, 6), "1,000,");
}

// The search goes on after the inserted text. Replacing "a" by "aa" in "aa" thus gives "aaaa";
// searching the result again would find a new "a" each time and never finish.
TEST(VNStringUtilTest, ReplaceWordDoesNotSearchReplacedText) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* result;
  } cases[] = {
      {"あと%d日", "%d", "3", "あと3日"},
      {"aaa", "a", "b", "bbb"},
      {"aa", "a", "aa", "aaaa"},
      {"xyxy", "xy", "", ""},
      {"abc", "", "x", "abc"},
      {"abc", "d", "x", "abc"},
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(VNStringUtil::replaceWord(c.text, c.from, c.to), c.result) << c.text;
}

// Arrays and objects are reduced to the name of their kind, and their contents are dropped.
TEST(JsonUtilTest, MembersBecomeTheirTexts) {
  picojson::value root;
  ASSERT_EQ(picojson::parse(root, R"({"name": "ball", "speed": 2, "ratio": 0.5, "on": true, "none": null,
                                       "list": [1], "nested": {"a": 1}})"),
            "");
  testing_support::LogCapture log;
  const auto texts = JsonUtil::getJsonMap(root.get<picojson::object>());
  const std::map<std::string, std::string> expected = {{"list", "array"}, {"name", "ball"}, {"nested", "object"},
                                                       {"none", "null"},  {"on", "true"},   {"ratio", "0.5"},
                                                       {"speed", "2"}};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(log.count("v  name ball"), 1);
  EXPECT_EQ(log.count("v  speed 2"), 1);
}

// Leading spaces and one sign are skipped, then digits are read up to the first other character: "
// -7x" gives -7. The sign must touch the digits, so "- 5" gives 0. Numbers too large for an int
// stop at its limits instead of wrapping.
TEST(NumberTextTest, ReadsLeadingDecimalDigitsAndSaturates) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},
      {"12", 12},
      {"  -7x", -7},
      {"+3", 3},
      {"3.000000", 3},
      {"abc", 0},
      {"- 5", 0},
      {"99999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999", INT_MIN},
      {"2147483647", INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText::toInt(c.first), c.second) << '"' << c.first << '"';
}

// A plain cast of NaN or 1e12 to int is undefined in C++, so these results have to come from
// explicit checks.
TEST(NumberTextTest, TruncatesTowardsZeroWithinTheIntRange) {
  EXPECT_EQ(NumberText::truncate(3.9), 3);
  EXPECT_EQ(NumberText::truncate(-3.9), -3);
  EXPECT_EQ(NumberText::truncate(NAN), 0);
  EXPECT_EQ(NumberText::truncate(1e12), INT_MAX);
  EXPECT_EQ(NumberText::truncate(-1e12), INT_MIN);
}

}  // namespace
