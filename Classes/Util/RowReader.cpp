/*
 * Finds columns by name and converts their text, with every typed reader going through text().
 */
#include "Util/RowReader.h"

#include <cstdlib>

#include "Util/NumberText.h"

const std::string& RowReader::text(const DBRow& row, const char* column) {
  // Static, because callers receive a reference that must outlive this call; found columns refer
  // into the row.
  static const std::string kEmpty;
  auto found = row.find(column);
  return found == row.end() ? kEmpty : found->second;
}

int RowReader::number(const DBRow& row, const char* column) { return NumberText::toInt(text(row, column)); }

float RowReader::decimal(const DBRow& row, const char* column) {
  return static_cast<float>(std::strtod(text(row, column).c_str(), nullptr));
}

bool RowReader::flag(const DBRow& row, const char* column) { return NumberText::toFlag(text(row, column)); }
