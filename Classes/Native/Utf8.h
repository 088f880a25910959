#pragma once
#include <string>

namespace NativeExt {

// Strict UTF-8 as the host expects it: no overlong forms, no surrogate code points, nothing
// above U+10FFFF.
struct Utf8 {
  static bool isValid(const std::string& text);
  // The code points of `text`; false (and `out` unspecified) when it is not valid UTF-8.
  static bool decode(const std::string& text, std::u32string& out);
  // Appends the encoding of `codePoint`; a surrogate or out-of-range value becomes U+FFFD.
  static void append(char32_t codePoint, std::string& out);
};

}  // namespace NativeExt
