#pragma once
#include <map>
#include <string>
#include <vector>

class sqliteDAO;

// Writes parsed master data into the database, one table at a time.
template <typename DAO>
class DataCenter;

template <>
class DataCenter<sqliteDAO*> {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // Rewrites one table from parsed["<tableName>Structure"] (names, declarations) and
  // parsed["<tableName>Detail"] (rows): the access object takes the structure, then the drop,
  // the create with exactly those columns and the inserts run in one transaction. Any failure
  // rolls the whole rewrite back, so the table keeps its previous columns and rows, and the
  // access object its previous structure. True when the table was rewritten.
  static bool dataRegister(sqliteDAO* dao, const std::string& tableName, const std::map<std::string, Rows>& parsed);
};
