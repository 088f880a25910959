#pragma once
#include <map>
#include <string>
#include <vector>

#include "Database/SqlValue.h"
#include "MasterData/ImportResult.h"

class DatabaseTransaction;
class sqliteDAO;

// Writes parsed master data into the database: every table of a document in one transaction.
template <typename DAO>
class DataCenter;

template <>
class DataCenter<sqliteDAO*> {
 public:
  using Rows = std::vector<std::vector<std::string>>;
  using Parsed = std::map<std::string, Rows>;
  // A statement of the caller's that commits with the tables (the stored version number).
  struct Statement {
    std::string sql;
    std::vector<SqlValue> values;
  };

  // Rewrites one table inside `transaction` from parsed["<tableName>Structure"] (names,
  // declarations) and parsed["<tableName>Detail"] (rows): the access object takes the
  // structure, then the drop, the create with exactly those columns and the inserts. SQLITE_OK,
  // or the failing code with *fault saying what failed (the caller rolls back).
  static int dataRegister(DatabaseTransaction& transaction, sqliteDAO* dao, const std::string& tableName,
                          const Parsed& parsed, std::string* fault);

  // Every table of `tables` rewritten from `parsed`, then each of `also` run, in one
  // transaction: all of it is kept or none. On failure every access object gets back the
  // structure it had, which still matches its table on disk. A failure the database itself
  // causes (full, read-only, I/O, locked) is a storage failure; any other is the document's.
  static ImportResult registerAll(const std::map<std::string, sqliteDAO*>& tables, const Parsed& parsed,
                                  const std::vector<Statement>& also = {});
};
