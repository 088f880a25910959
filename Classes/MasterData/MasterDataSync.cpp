/*
 * Decides what of the downloaded documents has to be written and hands it to DataCenter. The
 * version document is read into a VersionMaster and compared with its stored table, which is
 * rewritten only when they differ. A game-master import parses the body and adds the version table
 * if that changed. It then commits everything together with the user's new version number, so the
 * number cannot advance without the tables.
 */
#include "MasterData/MasterDataSync.h"

#include <cstdlib>

#include "Database/SqlSyntax.h"
#include "Database/sqliteDAO.h"
#include "Manager/MasterRecords.h"
#include "MasterData/DataCenter.h"
#include "MasterData/ParseCenter.h"
#include "Util/NumberText.h"
#include "base/Log.h"

namespace {

const char* const kVersionTable = "version_master";

// Looks up keys such as "version_masterStructure". The pointer leads into document.parsed and
// holds only while that map keeps the entry; null means the document has no such part.
const ParseCenter::Rows* rowsOf(const ParseCenter& document, const std::string& suffix) {
  auto found = document.parsed.find(std::string(kVersionTable) + suffix);
  return found == document.parsed.end() ? nullptr : &found->second;
}

// A parsed value as the database gives it back once bound by its declaration; false when
// the declaration keeps no value the comparison can predict.
bool storedForm(const std::string& declaration, const std::string& text, std::string* stored) {
  // strtoll stops at the decimal point, so "1.000000" becomes "1".
  if (declaration == "INTEGER PRIMARY KEY NOT NULL" || declaration == "INTEGER NOT NULL") {
    *stored = std::to_string(std::strtoll(text.c_str(), nullptr, 10));
    return true;
  }
  if (declaration == "TEXT NOT NULL") {
    *stored = text;
    return true;
  }
  // An unlisted declaration makes the row count as different: that costs a rewrite but cannot hide
  // a change.
  return false;
}

// Needs both structure rows, names and declarations; versionChanged() checks for them first.
bool rowMatches(const DBRow& stored, const ParseCenter::Rows& structure, const std::vector<std::string>& row) {
  // The loop looks only at the document's columns, so a stored column the document no longer has
  // shows up only in this count.
  if (stored.size() != structure[0].size()) return false;
  for (size_t k = 0; k < structure[0].size(); ++k) {
    auto cell = stored.find(structure[0][k]);
    std::string expected;
    if (cell == stored.end() || k >= row.size() || !storedForm(structure[1][k], row[k], &expected) ||
        cell->second != expected) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool MasterDataSync::readVersion(const ParseCenter& versionDocument, VersionMaster* version) {
  const ParseCenter::Rows* structure = rowsOf(versionDocument, "Structure");
  const ParseCenter::Rows* detail = rowsOf(versionDocument, "Detail");
  if (!structure || !detail || detail->empty()) return false;
  DBRow row;
  for (size_t k = 0; k < (*structure)[0].size() && k < detail->front().size(); ++k) {
    row[(*structure)[0][k]] = detail->front()[k];
  }
  version->versionNumber = NumberText::toInt(row["versionNumber"]);
  // Numbers arrive printed with six decimals ("1.000000"), as they are stored.
  version->everyTimeUpdate = NumberText::toInt(row["everyTimeUpdate"]) == 1;
  // operator[] yields an empty text for a column the document lacks, so a missing column does not
  // fail the read.
  version->iOSsubmitVersion = row["iOSsubmitVersion"];
  version->iOSHideSCodeVersion = row["iOSHideSCodeVersion"];
  return true;
}

bool MasterDataSync::versionChanged(const ParseCenter& versionDocument) {
  const ParseCenter::Rows* structure = rowsOf(versionDocument, "Structure");
  const ParseCenter::Rows* detail = rowsOf(versionDocument, "Detail");
  if (!structure || !detail || structure->size() < 2) return true;
  const DBRows stored = sqliteDAO::getInstance(kTable::version_master)->getAllData();
  // Rows are compared by position, so the same rows in another order count as changed.
  if (stored.size() != detail->size()) return true;
  for (size_t r = 0; r < stored.size(); ++r) {
    if (!rowMatches(stored[r], *structure, (*detail)[r])) return true;
  }
  return false;
}

ImportResult MasterDataSync::storeVersion(const ParseCenter& versionDocument) {
  if (!versionChanged(versionDocument)) return ImportResult::unchanged();
  return DataCenter<sqliteDAO*>::registerAll(versionDocument.tables, versionDocument.parsed);
}

ImportResult MasterDataSync::importGameMaster(const std::string& body, const ParseCenter& versionDocument,
                                              int versionNumber) {
  constexpr auto kind = ParseCenter::kMasterType::kGameMaster;
  ParseCenter center(kind);
  if (!center.dataParse(ParseCenter::textOfBody(kind, body))) return ImportResult::refused(center.refusal);
  // insert() keeps an entry that is already there, so on an equal table name the game master's own
  // would stay.
  if (versionChanged(versionDocument)) {
    for (const auto& entry : versionDocument.tables) center.tables.insert(entry);
    for (const auto& entry : versionDocument.parsed) center.parsed.insert(entry);
  }
  const std::string userStatus = SqlSyntax::quote(tableNameOf(kTable::user_status));
  // Without a WHERE clause the number goes to every row of the user status table.
  return DataCenter<sqliteDAO*>::registerAll(
      center.tables, center.parsed, {{"UPDATE " + userStatus + " SET \"versionNumber\" = ?;", {versionNumber}}});
}

bool MasterDataSync::hasUsableData() {
  // One empty table of these three is enough to make the data unusable; other tables may be empty.
  for (kTable table : {kTable::game_master, kTable::stage, kTable::tiled}) {
    if (sqliteDAO::getInstance(table)->countAlldata() <= 0) return false;
  }
  return true;
}
