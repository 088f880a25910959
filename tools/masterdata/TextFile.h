#pragma once
#include <string>

namespace masterdata {

// Whole-file reads and writes for the compiler's inputs and outputs.
class TextFile {
 public:
  static bool read(const std::string& path, std::string* text);
  // Writes through a temporary file beside the target and renames it over the target, so a
  // reader (the file host) sees the old file or the new one, never a part.
  static bool writeAtomically(const std::string& path, const std::string& text);
};

}  // namespace masterdata
