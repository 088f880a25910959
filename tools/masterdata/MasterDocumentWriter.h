#pragma once
#include <string>
#include <vector>

#include "MasterTable.h"

namespace masterdata {

// Writes tables in the layout the game imports:
//   {"gameMaster":{"area":[{"num":3,"key_0":"id",...},{"num":3,"key_0":"INTEGER PRIMARY KEY NOT NULL",...},
//                          {"key_0":1,"key_1":0,"key_2":1}, ...], ...}}
// Numbers go out as JSON numbers and texts as JSON strings, so a text column holding digits
// keeps its exact text. One table element per line keeps the file readable and diffable.
class MasterDocumentWriter {
 public:
  static std::string write(const std::vector<const MasterTable*>& tables);
  static std::string quoted(const std::string& text);

  // Every byte combined with the key by exclusive or; applying it twice restores the text.
  static void scramble(std::string& bytes, unsigned char key);
};

}  // namespace masterdata
