/*
 * Converts a table of texts from UTF-8 to UTF-16 and back, then checks that malformed UTF-8 is
 * refused and unpaired surrogates become U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utf16Text.h"

using NativeExt::Utf16Text;

namespace {

TEST(Utf16TextTest, CharactersOutsideTheBasicPlaneBecomeSurrogatePairs) {
  // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give 0xD83D and the low ten, 0x200,
  // give 0xDE00.
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"日本語", u"日本語"},
      {"😀", std::u16string{0xD83D, 0xDE00}},
      {"\xF4\x8F\xBF\xBF", std::u16string{0xDBFF, 0xDFFF}},
  };
  for (const auto& [utf8, utf16] : cases) {
    std::u16string out;
    ASSERT_TRUE(Utf16Text::fromUtf8(utf8, out)) << utf8;
    EXPECT_EQ(out, utf16) << utf8;
    EXPECT_EQ(Utf16Text::toUtf8(utf16.data(), utf16.size()), utf8);
  }
}

TEST(Utf16TextTest, TextThatIsNotUtf8IsRefused) {
  std::u16string out;
  EXPECT_FALSE(Utf16Text::fromUtf8("ok\xff", out));
  EXPECT_FALSE(Utf16Text::fromUtf8("\xED\xA0\x80", out));
}

TEST(Utf16TextTest, LoneSurrogatesFromJavaBecomeReplacementCharacters) {
  // The third entry is a pair in the wrong order, so it counts as two lone surrogates.
  const std::u16string lone[] = {{0xD83D}, {0xDE00}, {0xDE00, 0xD83D}, {u'a', 0xD83D, u'b'}};
  const std::string expected[] = {"\uFFFD", "\uFFFD", "\uFFFD\uFFFD", "a\uFFFDb"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Utf16Text::toUtf8(lone[i].data(), lone[i].size()), expected[i]) << i;
}

}  // namespace
