/*
 * Builds the game-master JSON as text, table by table: first the column names, then their SQL
 * declarations, then one element per row. Column position ties the three together, as key_0, key_1
 * and so on mean the same column in each. Scrambling is a separate step on the finished bytes.
 */
#include "MasterDocumentWriter.h"

#include <cstdio>

namespace masterdata {
namespace {

std::string keyName(size_t i) { return "\"key_" + std::to_string(i) + "\":"; }

// Element 0 (names) or 1 (declarations) of a table.
std::string structureElement(const TableSchema& schema, bool declarations) {
  std::string text = "{\"num\":" + std::to_string(schema.columns.size());
  for (size_t i = 0; i < schema.columns.size(); ++i) {
    const ColumnSchema& column = schema.columns[i];
    text += "," + keyName(i) +
            MasterDocumentWriter::quoted(declarations ? MasterSchema::declarationOf(column.kind) : column.name);
  }
  return text + "}";
}

// Expects one value per schema column, in the same order. Values of other kinds than text are
// copied unquoted, so they must already be valid JSON numbers here.
std::string rowElement(const TableSchema& schema, const MasterRow& row) {
  std::string text = "{";
  for (size_t i = 0; i < schema.columns.size(); ++i) {
    if (i > 0) text += ",";
    const std::string& value = row.values[i];
    text += keyName(i) + (schema.columns[i].kind == ColumnKind::kText ? MasterDocumentWriter::quoted(value) : value);
  }
  return text + "}";
}

}  // namespace

std::string MasterDocumentWriter::quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string MasterDocumentWriter::write(const std::vector<const MasterTable*>& tables) {
  std::string text = "{\"gameMaster\":{";
  for (size_t t = 0; t < tables.size(); ++t) {
    const TableSchema& schema = *tables[t]->schema;
    text += (t == 0 ? "\n" : ",\n") + quoted(schema.name) + ":[\n" + structureElement(schema, false) + ",\n" +
            structureElement(schema, true);
    // Each row can begin with a comma, since the two structure elements always come before it.
    for (const MasterRow& row : tables[t]->rows) text += ",\n" + rowElement(schema, row);
    text += "]";
  }
  return text + "\n}}\n";
}

// Works in place and keeps the length. A byte equal to the key becomes 0, so the result must be
// handled by its size and not as a C string.
void MasterDocumentWriter::scramble(std::string& bytes, unsigned char key) {
  for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
}

}  // namespace masterdata
