/*
 * Checks a table in two stages: the header first, then the records one by one. HeaderMap ties
 * column names to cell positions, so values land in the schema's order whatever the order in the
 * source. Each cell then goes through `normalise`, and the stored forms, not the raw cells, are
 * compared for repeats. Faults are collected rather than ending the load, except that an empty
 * file or a bad header stops it before any row is read.
 */
#include "TableLoader.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>

namespace masterdata {
namespace {

// Strips spaces and tabs only; a cell of nothing else becomes "".
std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Digits with an optional leading minus: "-12" passes, while "", "-", "+5" and "1.0" do not.
bool isDecimalInteger(const std::string& text) {
  size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// Stores the canonical spelling, so " 007 " becomes "7" and "-0" becomes "0". Repeats are compared
// on this form, which makes "7" and "007" the same key.
bool normaliseInteger(const std::string& cell, std::string* stored, std::string* fault) {
  std::string text = trimmed(cell);
  if (!isDecimalInteger(text)) {
    *fault = "\"" + cell + "\" is not a whole number";
    return false;
  }
  // strtoll sets errno on overflow but never clears it, so a stale ERANGE would refuse a good
  // cell.
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
    *fault = "\"" + cell + "\" is outside the range the game reads (32-bit)";
    return false;
  }
  *stored = std::to_string(value);
  return true;
}

// The range test also refuses magnitudes too large for a double, such as 1e400.
bool normaliseReal(const std::string& cell, std::string* stored, std::string* fault) {
  std::string text = trimmed(cell);
  char* end = nullptr;
  errno = 0;
  double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
  // strtod accepts more than decimal text: the letter test turns away hexadecimal ("0x10"), "nan"
  // and "inf", and the end pointer catches trailing text as in "1.5kg".
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value) ||
      text.find_first_of("xXnN") != std::string::npos) {
    *fault = "\"" + cell + "\" is not a decimal number";
    return false;
  }
  // The shortest text that reads back as the same double, which is also valid JSON.
  char buffer[64];
  std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  stored->assign(buffer, written.ptr);
  return true;
}

// Maps header names to their source positions; reports unknown, repeated and missing ones.
class HeaderMap {
 public:
  // Goes through the whole header before giving up, so one run reports every fault in it. Names
  // are trimmed before the lookup: " id" matches the column "id".
  HeaderMap(const TableSchema& schema, const CsvFile& csv, Diagnostics& diagnostics) {
    const CsvRecord& header = csv.records.front();
    for (size_t i = 0; i < header.cells.size(); ++i) {
      std::string name = trimmed(header.cells[i]);
      if (schema.columnIndex(name) < 0 && !isSourceOnly(schema, name)) {
        diagnostics.error(csv.path, header.line, "unknown column \"" + name + "\"");
        ok_ = false;
      } else if (!positions_.emplace(name, i).second) {
        diagnostics.error(csv.path, header.line, "column \"" + name + "\" appears twice");
        ok_ = false;
      }
    }
    requireAll(schema.columns, csv, header.line, diagnostics);
    for (const std::string& name : schema.sourceOnlyColumns) require(name, csv, header.line, diagnostics);
    width_ = header.cells.size();
  }

  bool ok() const { return ok_; }
  size_t width() const { return width_; }
  // Throws for an absent name, so call it only with schema columns and only once ok() is true.
  size_t position(const std::string& name) const { return positions_.at(name); }

 private:
  static bool isSourceOnly(const TableSchema& schema, const std::string& name) {
    for (const std::string& column : schema.sourceOnlyColumns) {
      if (column == name) return true;
    }
    return false;
  }
  void requireAll(const std::vector<ColumnSchema>& columns, const CsvFile& csv, int line, Diagnostics& diagnostics) {
    for (const ColumnSchema& column : columns) require(column.name, csv, line, diagnostics);
  }
  void require(const std::string& name, const CsvFile& csv, int line, Diagnostics& diagnostics) {
    if (positions_.count(name)) return;
    diagnostics.error(csv.path, line, "the header lacks the column \"" + name + "\"");
    ok_ = false;
  }

  // Trimmed column name to cell index, counted from 0; unknown names are left out.
  std::map<std::string, size_t> positions_;
  size_t width_ = 0;
  bool ok_ = true;
};

// Remembers the line of every value seen in one column, to name both lines of a repeat.
class RepeatCheck {
 public:
  explicit RepeatCheck(std::string column) : column_(std::move(column)) {}
  bool accept(const std::string& value, int line, const std::string& path, Diagnostics& diagnostics) {
    auto found = lines_.emplace(value, line);
    if (found.second) return true;
    diagnostics.error(
        path, line,
        "duplicate " + column_ + " \"" + value + "\" (first on line " + std::to_string(found.first->second) + ")");
    return false;
  }

 private:
  std::string column_;
  std::map<std::string, int> lines_;
};

// Counts the rows that were accepted, not the records in the source.
bool checkRowCount(const TableSchema& schema, const MasterTable& table, const CsvFile& csv, Diagnostics& diagnostics) {
  size_t n = table.rows.size();
  int line = csv.records.front().line;
  const char* fault = nullptr;
  if (schema.rows == RowRule::kExactlyOne && n != 1) fault = "needs exactly one row (the game reads only the first)";
  if (schema.rows == RowRule::kAtMostOne && n > 1) fault = "may have one row at most (the game reads only the first)";
  if (schema.rows == RowRule::kAtLeastOne && n == 0) fault = "needs at least one row";
  if (fault == nullptr) return true;
  diagnostics.error(csv.path, line, schema.name + " " + fault + ", found " + std::to_string(n));
  return false;
}

}  // namespace

bool TableLoader::normalise(ColumnKind kind, const std::string& cell, std::string* stored, std::string* fault) {
  switch (kind) {
    case ColumnKind::kKey:
    case ColumnKind::kInteger:
      return normaliseInteger(cell, stored, fault);
    case ColumnKind::kFlag:
      if (trimmed(cell) == "0" || trimmed(cell) == "1") {
        *stored = trimmed(cell);
        return true;
      }
      *fault = "\"" + cell + "\" is not 0 or 1";
      return false;
    case ColumnKind::kReal:
      return normaliseReal(cell, stored, fault);
    case ColumnKind::kText:
      *stored = cell;
      return true;
  }
  return false;
}

bool TableLoader::load(const TableSchema& schema, const CsvFile& csv, Diagnostics& diagnostics, MasterTable* out) {
  // The table keeps the address of `schema`, so the schema must outlive it.
  out->schema = &schema;
  out->path = csv.path;
  out->rows.clear();
  if (csv.records.empty()) {
    diagnostics.error(csv.path, 0, "the file is empty; it needs at least the header line");
    return false;
  }
  // `diagnostics` may already hold errors from elsewhere; the result depends only on those added
  // from here on.
  int errorsBefore = diagnostics.errorCount();
  HeaderMap header(schema, csv, diagnostics);
  if (!header.ok()) return false;
  // Entry 0 watches the first column, the table's key; entry k + 1 watches uniqueColumns[k].
  std::vector<RepeatCheck> repeats{RepeatCheck(schema.columns[0].name)};
  for (const std::string& column : schema.uniqueColumns) repeats.emplace_back(column);

  for (size_t r = 1; r < csv.records.size(); ++r) {
    const CsvRecord& record = csv.records[r];
    // Positions come from the header, so a shorter record would be indexed past its end.
    if (record.cells.size() != header.width()) {
      diagnostics.error(
          csv.path, record.line,
          "has " + std::to_string(record.cells.size()) + " fields, the header has " + std::to_string(header.width()));
      continue;
    }
    MasterRow row;
    row.line = record.line;
    bool rowOk = true;
    for (const ColumnSchema& column : schema.columns) {
      std::string stored;
      std::string fault;
      if (!normalise(column.kind, record.cells[header.position(column.name)], &stored, &fault)) {
        diagnostics.error(csv.path, record.line, column.name + ": " + fault);
        rowOk = false;
      } else if (column.kind == ColumnKind::kKey && std::strtoll(stored.c_str(), nullptr, 10) < 1) {
        diagnostics.error(csv.path, record.line, column.name + ": keys start at 1");
        rowOk = false;
      }
      // Pushed even after a fault, to keep values[i] in line with schema.columns[i].
      row.values.push_back(stored);
    }
    for (const std::string& column : schema.sourceOnlyColumns) {
      row.sourceOnlyValues.push_back(record.cells[header.position(column)]);
    }
    // Leaves before the repeat checks, so a row with a bad cell does not reserve its key.
    if (!rowOk) continue;
    bool unique = repeats[0].accept(row.values[0], row.line, csv.path, diagnostics);
    for (size_t k = 0; k < schema.uniqueColumns.size(); ++k) {
      // `&=` does not short-circuit: a row repeating both its key and a unique column gets both
      // messages. Its new values are still remembered, though the row itself is dropped.
      unique &= repeats[k + 1].accept(row.values[static_cast<size_t>(schema.columnIndex(schema.uniqueColumns[k]))],
                                      row.line, csv.path, diagnostics);
    }
    if (unique) out->rows.push_back(std::move(row));
  }
  checkRowCount(schema, *out, csv, diagnostics);
  return diagnostics.errorCount() == errorsBefore;
}

}  // namespace masterdata
