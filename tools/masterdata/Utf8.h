#pragma once
#include <string>

namespace masterdata {

// Where a text that ends up in the game's JSON documents stops being UTF-8 (engine::Utf8 decides).
class Utf8 {
 public:
  // The line (from 1) of the first byte sequence that is not well-formed UTF-8 (overlong
  // forms, surrogates and values above U+10FFFF included); 0 when the text is valid.
  static int firstInvalidLine(const std::string& text);
};

}  // namespace masterdata
