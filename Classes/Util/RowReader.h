#pragma once
#include <string>

#include "Database/sqliteDAO.h"

// Reads the columns of a database row; a missing column reads as empty text, so numbers
// become 0 and flags false.
class RowReader {
 public:
  static const std::string& text(const DBRow& row, const char* column);
  static int number(const DBRow& row, const char* column);
  static float decimal(const DBRow& row, const char* column);
  static bool flag(const DBRow& row, const char* column);
};
