#pragma once
#include <string>

#include "MasterData/ImportResult.h"

class ParseCenter;
struct VersionMaster;

// What the loading scene does with the two documents besides fetching them: the version the
// version document announces, its table written only when it changed, the game-master
// document imported together with that table and the stored version number, and whether the
// master data already stored can carry a start.
class MasterDataSync {
 public:
  // The first row of a parsed version document; false when it has none.
  static bool readVersion(const ParseCenter& versionDocument, VersionMaster* version);
  // Whether the stored version_master differs from the parsed document's (or cannot be read).
  static bool versionChanged(const ParseCenter& versionDocument);
  // Writes version_master from the parsed document when it changed; kUnchanged otherwise.
  static ImportResult storeVersion(const ParseCenter& versionDocument);
  // The downloaded (scrambled) game-master body: every table of it, version_master when the
  // version document changed it, and the stored version number `versionNumber`, in one
  // transaction. A refused document or a failed write leaves all of it as it was.
  static ImportResult importGameMaster(const std::string& body, const ParseCenter& versionDocument, int versionNumber);
  // True when the stored master data can carry a start: its parameters, stages and maps are
  // there (a fresh install has none).
  static bool hasUsableData();
};
