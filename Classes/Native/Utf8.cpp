/*
 * Converts between UTF-8 bytes and code points, accepting only well-formed text. Validation and
 * decoding both step through the string with next, so they agree on what is malformed.
 */
#include "Native/Utf8.h"

namespace NativeExt {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes the sequence starting at `pos`, moving past it; false when it is malformed.
bool next(const std::string& text, size_t& pos, char32_t& out) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  size_t length = 0;
  // The smallest code point that needs this length; anything below it is an overlong form, as with
  // C0 80, which decodes to 0.
  char32_t minimum = 0;
  if (lead < 0x80) {
    out = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, out = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, out = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, out = lead & 0x07;
  } else {
    return false;
  }
  // Checked before the continuation bytes are read, so a text ending in E2 82 fails instead of
  // reading past its end.
  if (pos + length > text.size()) return false;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    out = (out << 6) | (byte(pos + i) & 0x3F);
  }
  if (out < minimum || out > 0x10FFFF || isSurrogate(out)) return false;
  pos += length;
  return true;
}
}  // namespace

bool Utf8::isValid(const std::string& text) {
  size_t pos = 0;
  char32_t c;
  while (pos < text.size()) {
    if (!next(text, pos, c)) return false;
  }
  return true;
}

bool Utf8::decode(const std::string& text, std::u32string& out) {
  out.clear();
  size_t pos = 0;
  char32_t c;
  while (pos < text.size()) {
    // On failure `out` keeps the code points decoded before the malformed sequence.
    if (!next(text, pos, c)) return false;
    out.push_back(c);
  }
  return true;
}

void Utf8::append(char32_t c, std::string& out) {
  // Replaced before the length is chosen, so a surrogate such as 0xD800 is written as EF BF BD and
  // the output stays valid.
  if (c > 0x10FFFF || isSurrogate(c)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace NativeExt
