#pragma once
#include <map>
#include <string>
#include <vector>

namespace masterdata_test {

// A JSON string literal.
std::string quoted(const std::string& text);

// One table of a master-data document. Values are raw JSON ("1", "\"text\"", "2.5").
struct TableText {
  std::vector<std::string> names;
  std::vector<std::string> declarations;
  std::vector<std::vector<std::string>> rows;

  // "[names, declarations, row, ...]"
  std::string json() const;
};

// Tables in the document's layout; `raw` entries go in as they are (for malformed tables).
struct DocumentText {
  std::map<std::string, TableText> tables;
  std::map<std::string, std::string> raw;

  std::string json() const;
};

// A document with one small table per master table of the game-master document, columns as
// the game reads them: 3 areas, 3 characters, 2 stages with maps, 1 event stage, ...
DocumentText sampleGameMaster();
// The version document with one row.
DocumentText versionDocument(int versionNumber, int everyTimeUpdate);

}  // namespace masterdata_test
