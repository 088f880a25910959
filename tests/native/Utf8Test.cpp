/*
 * Checks UTF-8 validation at its edges, and that decoding and then appending code points gives
 * back the same text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Native/Utf8.h"

using NativeExt::Utf8;

namespace {

TEST(Utf8Test, AcceptsWellFormedText) {
  // The last two are U+FFFF and U+10FFFF, the highest code points of three and four bytes. The
  // explicit length 3 keeps the text after the embedded null.
  for (const std::string& text : {std::string(""), std::string("abc"), std::string("日本語"), std::string("😀🎮"),
                                 std::string("a\0b", 3), std::string("\xEF\xBF\xBF"), std::string("\xF4\x8F\xBF\xBF")}) {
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
  // The printer escapes bytes that are not text, so a failure message stays readable.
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
  // Neither value can be encoded, so each one is appended as U+FFFD, bytes EF BF BD.
  Utf8::append(0xD800, text);
  Utf8::append(0x110000, text);
  EXPECT_EQ(text, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
