#pragma once
#include <string>
#include <vector>

namespace masterdata {

// How a column's cells are written in the sources and stored in the documents.
enum class ColumnKind {
  kKey,      // integer, the row key: "INTEGER PRIMARY KEY NOT NULL"
  kInteger,  // "INTEGER NOT NULL"
  kFlag,     // 0 or 1, stored as "INTEGER NOT NULL"
  kReal,     // "REAL NOT NULL"
  kText,     // "TEXT NOT NULL"
};

struct ColumnSchema {
  std::string name;
  ColumnKind kind;
};

enum class DocumentKind { kGameMaster, kVersion };

// How many rows a table may have: the game reads only the first row of some.
enum class RowRule { kAny, kExactlyOne, kAtMostOne, kAtLeastOne };

// One master table as the game knows it, and where its content comes from.
struct TableSchema {
  std::string name;
  // The source under the content folder; empty for the map tables, which the compiler
  // builds from the stage maps.
  std::string source;
  DocumentKind document;
  std::vector<ColumnSchema> columns;
  // Columns whose values must differ between rows, besides the key.
  std::vector<std::string> uniqueColumns;
  // Source columns that do not go into the table (the map file of an event stage).
  std::vector<std::string> sourceOnlyColumns;
  RowRule rows = RowRule::kAny;

  int columnIndex(const std::string& column) const;  // -1 when absent
};

class MasterSchema {
 public:
  // Every master table, in ascending name order within each document.
  static const std::vector<TableSchema>& tables();
  static const TableSchema* find(const std::string& name);  // null when unknown
  static const char* declarationOf(ColumnKind kind);
};

}  // namespace masterdata
