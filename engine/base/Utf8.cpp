/*
 * Converts between UTF-8 bytes and code points. The strict half rests on sequenceLength, which
 * isValid and decode use to step through the text and stop at the first malformed sequence. The
 * lenient half only tells continuation bytes from the rest, so it accepts broken text as well.
 */
#include "base/Utf8.h"

namespace engine {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Needs a length that sequenceLength has returned for this position, as nothing is checked here.
// The lead byte gives its low bits and each continuation byte adds six: E2 82 AC starts as 2,
// becomes 130, then 8364, which is U+20AC.
char32_t decodeAt(const std::string& text, size_t pos, size_t length) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  return c;
}
}  // namespace

// pos must be below text.size(), since the lead byte is read unchecked.
size_t Utf8::sequenceLength(const std::string& text, size_t pos) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  // This has to precede the reads below; a sequence cut off by the end of the text counts as
  // malformed.
  if (pos + length > text.size()) return 0;
  // Only the second byte has a narrowed range, chosen by the lead: E0 80 80 fails here because 80
  // is below A0.
  if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (!isContinuation(byte(pos + k))) return 0;
  }
  return length;
}

bool Utf8::isValid(const std::string& text) {
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = sequenceLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

bool Utf8::decode(const std::string& text, std::u32string& out) {
  out.clear();
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = sequenceLength(text, pos);
    if (length == 0) return false;
    out.push_back(decodeAt(text, pos, length));
    pos += length;
  }
  return true;
}

void Utf8::append(char32_t c, std::string& out) {
  // Replacing first guarantees that the branches below encode only valid code points. U+00E9 takes
  // the two-byte branch: C0 | 3 is C3 and 80 | 29 is A9, with 29 in hex.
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

size_t Utf8::countCodePoints(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += !isContinuation(c);
  return n;
}

std::string Utf8::firstCodePoints(const std::string& text, size_t count) {
  size_t i = 0, seen = 0;
  for (; i < text.size(); ++i) {
    // seen advances on lead bytes only, and the loop stops at the lead after the last wanted one,
    // so trailing continuation bytes stay included. For 61 C3 A9 62 and count 2 it stops at index
    // 3 and returns three bytes.
    if (!isContinuation(static_cast<unsigned char>(text[i])) && seen++ == count) break;
  }
  return text.substr(0, i);
}

size_t Utf8::boundaryAtOrBefore(const std::string& text, size_t maxBytes) {
  if (maxBytes >= text.size()) return text.size();
  // text[end] is the first byte left out; if it is a continuation byte, the cut would split a
  // sequence. For 61 C3 A9 and maxBytes 2, end moves from 2 back to 1.
  size_t end = maxBytes;
  while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
  return end;
}

}  // namespace engine
