#pragma once
#include <cstddef>
#include <string>

namespace NativeExt {

// Java strings are UTF-16. Handing them over as UTF-16 (NewString, GetStringChars) rather than
// as JNI's modified UTF-8 keeps NUL and characters outside the Basic Multilingual Plane intact.
struct Utf16Text {
  // False when `utf8` is not valid UTF-8; code points above U+FFFF become surrogate pairs.
  static bool fromUtf8(const std::string& utf8, std::u16string& out);
  // Surrogate pairs become one code point; a lone surrogate becomes U+FFFD.
  static std::string toUtf8(const char16_t* text, size_t length);
};

}  // namespace NativeExt
