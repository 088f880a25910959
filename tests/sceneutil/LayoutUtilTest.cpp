/*
 * Pins down the text helpers of CsbUtil and LayoutUtil on plain strings, with no scene or director
 * involved. Where a test loops over a table, a new case is just a new row.
 */
#include <gtest/gtest.h>

#include "SceneBase/CsbUtil.h"
#include "SceneBase/LayoutUtil.h"

namespace {

struct ReplaceCase {
  const char* text;
  const char* from;
  const char* to;
  const char* expected;
};

TEST(StrReplaceTest, ReplacesLeftToRightWithoutOverlapOrRescanningInsertedText) {
  // In the first row the search takes "aa" at index 0, writes "b" and goes on at index 2, where a
  // lone "a" is left, giving "ba".
  const ReplaceCase cases[] = {
      {"aaa", "aa", "b", "ba"},            // occurrences never overlap
      {"abab", "ab", "abab", "abababab"},  // the inserted text is not searched again
      {"x-y-z", "-", "", "xyz"},          {"none", "q", "r", "none"}, {"", "a", "b", ""},
  };
  for (const ReplaceCase& c : cases) {
    EXPECT_EQ(CsbUtil::strReplace(c.text, c.from, c.to), c.expected) << c.text;
    // The LayoutUtil version edits its argument and also returns the result, so both are checked,
    // on a copy because the table's text is const.
    std::string inPlace = c.text;
    EXPECT_EQ(LayoutUtil::strReplace(inPlace, c.from, c.to), c.expected);
    EXPECT_EQ(inPlace, c.expected);
  }
}

TEST(ConvertHexToColor3BTest, ReadsSixHexDigitsWithOrWithoutTheNumberSign) {
  struct Case {
    const char* hex;
    engine::Color3B color;
  } const cases[] = {
      {"#FFFB99", {255, 251, 153}}, {"FFFB99", {255, 251, 153}}, {"#ffbb00", {255, 187, 0}},
      {"#000001", {0, 0, 1}},       {"nothex", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const engine::Color3B color = CsbUtil::convertHexToColor3B(c.hex);
    EXPECT_EQ(color, c.color) << c.hex << " -> " << int(color.r) << "," << int(color.g) << "," << int(color.b);
  }
}

TEST(SplitTest, LeavesOutEmptyPiecesAndReadsIntegersLikeAtoi) {
  EXPECT_EQ(LayoutUtil::split("a,,b", ','), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(LayoutUtil::split(",a,b,", ','), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(LayoutUtil::split("", ',').empty());
  EXPECT_EQ(LayoutUtil::split("1 2", ' '), (std::vector<std::string>{"1", "2"}));
  // A piece without leading digits keeps its place as 0, and reading stops at the first non-digit,
  // so "12abc" gives 12.
  EXPECT_EQ(LayoutUtil::split_int("1,x,3", ','), (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(LayoutUtil::split_int("-4,12abc", ','), (std::vector<int>{-4, 12}));
}

TEST(CompTest, JoinsWithCommas) {
  EXPECT_EQ(LayoutUtil::comp({"a"}), "a");
  EXPECT_EQ(LayoutUtil::comp({"a", "b", "c"}), "a,b,c");
}

TEST(ParseVerTest, ReadsUpToThreePartsAndLeavesTheRestUntouched) {
  struct Case {
    const char* text;
    int major, minor, patch;
  } const cases[] = {
      {"2.10.4", 2, 10, 4}, {"3", 3, -1, -1}, {"1.2", 1, 2, -1}, {"x.5.y", 0, 5, 0}, {"1.2.3.4", 1, 2, 3},
  };
  for (const Case& c : cases) {
    // Starting at -1 tells an output that was never written from one parsed as 0: "3" leaves minor
    // and patch at -1, while "x.5.y" sets major and patch to 0.
    int major = -1, minor = -1, patch = -1;
    LayoutUtil::parseVer(c.text, &major, &minor, &patch);
    EXPECT_EQ(major, c.major) << c.text;
    EXPECT_EQ(minor, c.minor) << c.text;
    EXPECT_EQ(patch, c.patch) << c.text;
  }
}

TEST(ParseVerTest, AbsentOutputsAreSkipped) {
  int patch = -1;
  LayoutUtil::parseVer("7.8.9", nullptr, nullptr, &patch);
  EXPECT_EQ(patch, 9);
}

}  // namespace
