#pragma once
#include <cstddef>
#include <string>

namespace engine {

// The one UTF-8 reader of the game and its tools. Strict: no overlong forms, no surrogate code
// points, nothing above U+10FFFF.
struct Utf8 {
  // Length of the well-formed sequence starting at text[pos], or 0 when it is malformed.
  static size_t sequenceLength(const std::string& text, size_t pos);
  static bool isValid(const std::string& text);
  // The code points of `text`; false (and `out` unspecified) when it is not valid UTF-8.
  static bool decode(const std::string& text, std::u32string& out);
  // Appends the encoding of `codePoint`; a surrogate or out-of-range value becomes U+FFFD.
  static void append(char32_t codePoint, std::string& out);

  // Lenient helpers for text being shown or edited: they count lead bytes and never split a
  // sequence, whatever the bytes are.
  static size_t countCodePoints(const std::string& text);
  // The first `count` code points.
  static std::string firstCodePoints(const std::string& text, size_t count);
  // The longest prefix of at most `maxBytes` bytes that ends on a code point boundary.
  static size_t boundaryAtOrBefore(const std::string& text, size_t maxBytes);
};

}  // namespace engine
