#pragma once
#include <string>

// What outside text may become a name or a column declaration in SQL. Column names and
// declarations arrive with the downloaded master document, so nothing else gets through.
class SqlSyntax {
 public:
  // [A-Za-z_][A-Za-z0-9_]*, at most 64 characters.
  static bool isPlainIdentifier(const std::string& name);
  // A plain identifier that is not one of SQLite's own ("sqlite_..." names).
  static bool isTableName(const std::string& name);
  // One or more type words (INTEGER, TEXT, REAL, ...), then any of PRIMARY KEY, NOT NULL
  // and DEFAULT with a number or a quoted text without quotes inside, each at most once.
  static bool isColumnDeclaration(const std::string& declaration);
  static bool declaresPrimaryKey(const std::string& declaration);
  // The identifier in double quotes; only for names that passed isPlainIdentifier.
  static std::string quote(const std::string& name);
};
