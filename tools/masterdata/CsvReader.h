#pragma once
#include <string>
#include <vector>

#include "Diagnostics.h"

namespace masterdata {

// One record of a CSV file and the line it starts on (counted from 1).
struct CsvRecord {
  int line = 0;
  std::vector<std::string> cells;
};

struct CsvFile {
  std::string path;
  std::vector<CsvRecord> records;  // the header first
};

// Comma-separated values as spreadsheets write them: UTF-8 (an optional byte-order mark is
// skipped), records ending in LF or CRLF, fields in double quotes where they hold commas,
// quotes (doubled) or line breaks. Blank lines and lines starting with '#' are skipped.
class CsvReader {
 public:
  // Reports faults with their line to `diagnostics`; false when the file cannot be used.
  static bool readFile(const std::string& path, CsvFile* out, Diagnostics& diagnostics);
  static bool parse(const std::string& text, const std::string& path, CsvFile* out, Diagnostics& diagnostics);
};

}  // namespace masterdata
