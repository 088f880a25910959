#pragma once
#include <map>
#include <string>
#include <vector>

#include "MasterData/ImportResult.h"

namespace picojson {
class value;
}
class sqliteDAO;

// One master-data document (the game-master or the version document) turned into per-table
// structures and rows, and its import into the master tables.
//
// Layout: {"gameMaster": {"<table>": [names, declarations, row, row, ...], ...}} where names
// and declarations are {"num": n, "key_0": ..., "key_<n-1>": ...} and each row holds its
// values under "key_0" ... "key_<n-1>" as JSON numbers or strings.
class ParseCenter {
 public:
  enum class kMasterType : int {
    kGameMaster = 0,  // the 16 master tables
    kVersion = 1,     // version_master
  };

  using Row = std::vector<std::string>;
  using Rows = std::vector<Row>;

  // Documents above this size are refused unread.
  static constexpr size_t kMaxDocumentBytes = 64u << 20;

  // Registers the tables of the document kind (none for an unknown kind).
  explicit ParseCenter(kMasterType type);

  // Parses a document and fills `parsed`: "<table>Structure" (names, declarations) and
  // "<table>Detail" (the rows as texts) for every registered table. The document is refused
  // whole (false, `parsed` empty, `refusal` naming the table and the reason, logged) when it
  // is not a document at all (logged "error"), or when a registered table is missing or is
  // not an array of its two structure elements and rows whose every "key_" member holds a
  // number or a string.
  bool dataParse(const char* text);
  bool dataParse(const std::string& text);

  // The strings under "key_0" ... "key_<num-1>" of a structure element. False (with *fault)
  // when "num" is not a positive whole number or a name is missing or not a string.
  static bool parseStructureData(const picojson::value& element, Row* row, std::string* fault);
  // One row's values as texts, converted by the declaration of each column: strings as they
  // are, numbers printed with "%lf". False (with *fault) when a value is missing or is neither
  // a number nor a string.
  static bool parseInsertData(const Rows& structure, const picojson::value& element, Row* row, std::string* fault);
  // Logs "childDic:%s" for every cell.
  static void debug(const Rows& rows);

  // The whole import of a document: parse, then rewrite every registered table from it, in
  // ascending name order, all in one transaction. A refused document, or a failure on the
  // way, leaves every table as it was.
  static ImportResult importDocument(kMasterType type, const std::string& text);
  // The import of a downloaded body: the game-master document arrives scrambled with the
  // build's one-byte key and is unscrambled first; the version document is taken as it is.
  static ImportResult importBody(kMasterType type, const std::string& body);
  // The text of a downloaded body: unscrambled for the game-master document.
  static std::string textOfBody(kMasterType type, const std::string& body);
  // Every byte combined with the key by exclusive or (it undoes itself).
  static void unscramble(std::string& bytes, unsigned char key);

  std::map<std::string, sqliteDAO*> tables;
  std::map<std::string, Rows> parsed;
  std::string refusal;

 private:
  bool parseTable(const std::string& name, picojson::value& array);
  bool refuse(const std::string& why);
};
