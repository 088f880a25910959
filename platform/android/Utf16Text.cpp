/*
 * Converts between UTF-8 and UTF-16 by way of code points; only those above U+FFFF need two UTF-16
 * units, the high surrogate first.
 */
#include "Utf16Text.h"

#include "Native/Utf8.h"

namespace NativeExt {
namespace {
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

bool Utf16Text::fromUtf8(const std::string& utf8, std::u16string& out) {
  std::u32string points;
  if (!Utf8::decode(utf8, points)) return false;
  out.clear();
  out.reserve(points.size());
  for (char32_t c : points) {
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 leaves 0xF600: the upper bits 0x3D give 0xD83D, the lower ten bits 0x200 give
      // 0xDE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  }
  return true;
}

std::string Utf16Text::toUtf8(const char16_t* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    char16_t c = text[i];
    // The bounds test comes before the look at the next unit, so a high surrogate ending the text
    // counts as lone.
    if (isHighSurrogate(c) && i + 1 < length && isLowSurrogate(text[i + 1])) {
      Utf8::append(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      ++i;
    } else {
      Utf8::append(c, out);  // a lone surrogate comes out as U+FFFD
    }
  }
  return out;
}

}  // namespace NativeExt
