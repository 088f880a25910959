#pragma once
#include <string>
#include <vector>

#include "MasterSchema.h"

namespace masterdata {

// One row as read from its source: the values in table column order, checked and written
// in their stored form (integers in plain decimal), and the line it came from.
struct MasterRow {
  int line = 0;
  std::vector<std::string> values;
  std::vector<std::string> sourceOnlyValues;  // in the order of TableSchema::sourceOnlyColumns
};

// The content of one master table.
struct MasterTable {
  const TableSchema* schema = nullptr;
  std::string path;  // the source file, for messages
  std::vector<MasterRow> rows;

  // The value of a column (a name of schema->columns or schema->sourceOnlyColumns); "" when the
  // table has no such column.
  std::string text(const MasterRow& row, const std::string& column) const;
  // The value of an integer column; 0 for any other.
  long long integer(const MasterRow& row, const std::string& column) const;
  // The first row whose key equals id, or null.
  const MasterRow* findByKey(long long id) const;
};

}  // namespace masterdata
