#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Database/sqliteDAO.h"
#include "TestSupport.h"

namespace database_test {

struct ColumnInfo {
  std::string name;
  std::string type;
  std::string defaultValue;
  bool operator==(const ColumnInfo& o) const {
    return name == o.name && type == o.type && defaultValue == o.defaultValue;
  }
  friend std::ostream& operator<<(std::ostream& out, const ColumnInfo& c) {
    return out << c.name << " " << c.type << " DEFAULT " << c.defaultValue;
  }
};

// Reads through our own keyed connection, the way the game does.
std::vector<ColumnInfo> tableInfo(const std::string& dbPath, const std::string& table);
std::vector<std::string> columnNames(const std::string& dbPath, const std::string& table);
std::vector<std::string> tableNames(const std::string& dbPath);
// All rows of a table as "v1|v2|..." lines in key order.
std::vector<std::string> dumpRows(const std::string& dbPath, const std::string& table);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// A database keyed with some other key (or none when key is empty), holding one table.
void makeDatabaseWithKey(const std::string& path, const std::string& key);

// A launched database in a fresh writable directory, with the log collected.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::string dbPath() const { return dir_.path() + "tavisu.db"; }
  const std::string& dirPath() const { return dir_.path(); }
  testing_support::LogCapture& log() { return log_; }

 private:
  testing_support::TempWritableDir dir_;
  testing_support::LogCapture log_;
};

}  // namespace database_test
