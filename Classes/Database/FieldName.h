#pragma once
#include <string>
#include <vector>

// A table's column names, written once as one comma-separated text ("id, coin, ...").
// The pieces are split at every comma and trimmed at both ends.
class __FieldName {
 public:
  explicit __FieldName(const std::string& commaSeparated);
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};
