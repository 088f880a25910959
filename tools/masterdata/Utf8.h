#pragma once
#include <string>

namespace masterdata {

// UTF-8 checks for texts that end up in the game's JSON documents.
class Utf8 {
 public:
  // The line (from 1) of the first byte sequence that is not well-formed UTF-8 (overlong
  // forms, surrogates and values above U+10FFFF included); 0 when the text is valid.
  static int firstInvalidLine(const std::string& text);
  static bool isValid(const std::string& text) { return firstInvalidLine(text) == 0; }
};

}  // namespace masterdata
