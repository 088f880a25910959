#include <gtest/gtest.h>

#include <string>

#include "base/Utf8.h"

using engine::Utf8;

namespace {

TEST(Utf8Test, AcceptsWellFormedText) {
  for (const std::string& text :
       {std::string(""), std::string("abc"), std::string("日本語"), std::string("😀🎮"), std::string("a\0b", 3),
        std::string("\xEF\xBF\xBF"), std::string("\xF4\x8F\xBF\xBF")}) {
    EXPECT_TRUE(Utf8::isValid(text)) << text;
  }
}

TEST(Utf8Test, RefusesMalformedText) {
  const char* cases[] = {
      "\xff",              // never a UTF-8 byte
      "\x80",              // continuation without a lead
      "\xC3",              // truncated
      "\xE6\x97",          // truncated
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong
      "\xED\xA0\x80",      // a surrogate code point
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xE6\x97\x41",      // bad continuation
  };
  for (const char* text : cases) EXPECT_FALSE(Utf8::isValid(text)) << testing::PrintToString(std::string(text));
}

TEST(Utf8Test, DecodesAndEncodesCodePoints) {
  std::u32string points;
  ASSERT_TRUE(Utf8::decode("aé日😀", points));
  EXPECT_EQ(points, (std::u32string{U'a', U'é', U'日', U'😀'}));
  std::string text;
  for (char32_t c : points) Utf8::append(c, text);
  EXPECT_EQ(text, "aé日😀");
  text.clear();
  Utf8::append(0xD800, text);
  Utf8::append(0x110000, text);
  EXPECT_EQ(text, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The helpers for shown and edited text never split a sequence, even in bytes that are not UTF-8.
TEST(Utf8Test, CutsOnCodePointBoundaries) {
  const struct {
    std::string text;
    size_t count, maxBytes;
    const char* first;
    size_t boundary;
  } cases[] = {
      {"aé日😀", 2, 4, "aé", 3},
      {"日本語", 0, 2, "", 0},
      {"日本語", 9, 100, "日本語", 9},
      {"ab", 1, 1, "a", 1},
      {"\x80\x80xy", 1, 1, "\x80\x80x", 0},  // stray continuations belong to no code point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf8::firstCodePoints(c.text, c.count), c.first);
    EXPECT_EQ(Utf8::boundaryAtOrBefore(c.text, c.maxBytes), c.boundary);
  }
  EXPECT_EQ(Utf8::countCodePoints("aé日😀"), 4u);
}

}  // namespace
