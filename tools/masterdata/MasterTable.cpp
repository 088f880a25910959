/*
 * Looks up cells and rows of a loaded table by column name, with the position in the schema also
 * serving as the position in the row's values.
 */
#include "MasterTable.h"

#include <cstdlib>

namespace masterdata {

std::string MasterTable::text(const MasterRow& row, const std::string& column) const {
  int index = schema->columnIndex(column);
  if (index >= 0) return row.values[static_cast<size_t>(index)];
  for (size_t i = 0; i < schema->sourceOnlyColumns.size(); ++i) {
    if (schema->sourceOnlyColumns[i] == column) return row.sourceOnlyValues[i];
  }
  return "";
}

long long MasterTable::integer(const MasterRow& row, const std::string& column) const {
  int index = schema->columnIndex(column);
  if (index < 0) return 0;
  ColumnKind kind = schema->columns[static_cast<size_t>(index)].kind;
  // A real cell such as "2.5" must give 0, while strtoll alone would read it as 2.
  if (kind != ColumnKind::kKey && kind != ColumnKind::kInteger && kind != ColumnKind::kFlag) return 0;
  return std::strtoll(row.values[static_cast<size_t>(index)].c_str(), nullptr, 10);
}

const MasterRow* MasterTable::findByKey(long long id) const {
  // The first column is taken as the key, so a schema without columns has nothing to search.
  if (schema == nullptr || schema->columns.empty()) return nullptr;
  for (const MasterRow& row : rows) {
    if (integer(row, schema->columns[0].name) == id) return &row;
  }
  return nullptr;
}

}  // namespace masterdata
