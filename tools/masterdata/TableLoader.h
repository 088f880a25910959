#pragma once
#include "CsvReader.h"
#include "Diagnostics.h"
#include "MasterTable.h"

namespace masterdata {

// Turns a table's CSV source into checked rows: the header must name every column of the
// table (in any order) and nothing else, each cell must suit its column, keys and unique
// columns must not repeat, and the row count must suit the table.
class TableLoader {
 public:
  // False when any error was reported; `out` then holds the rows that passed.
  static bool load(const TableSchema& schema, const CsvFile& csv, Diagnostics& diagnostics, MasterTable* out);

  // The checked, stored form of one cell; false (and *fault set) when it does not suit.
  static bool normalise(ColumnKind kind, const std::string& cell, std::string* stored, std::string* fault);
};

}  // namespace masterdata
