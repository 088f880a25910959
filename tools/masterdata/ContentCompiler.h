#pragma once
#include <string>

#include "Diagnostics.h"
#include "MasterContent.h"

namespace masterdata {

struct CompileOptions {
  std::string contentDir;
  std::string outDir;
  std::string resourcesDir;    // the game's resource folder (pictures, tile sets)
  std::string appVersion;      // the app version of this build
  bool checkPictures = false;  // missing character pictures are errors, not warnings
};

// The content compiler: reads a content folder, checks it and writes the two documents
// that the file host serves, prd/version-master.json and prd/game-master.json.encrypted.
// Nothing is written when any error was found.
class ContentCompiler {
 public:
  explicit ContentCompiler(CompileOptions options) : options_(std::move(options)) {}

  // Reads and checks everything; false when an error was reported.
  bool load(Diagnostics& diagnostics, MasterContent* content) const;
  // The plain JSON of each document.
  static std::string gameMasterDocument(const MasterContent& content);
  static std::string versionDocument(const MasterContent& content);
  // Writes both documents (the game-master one scrambled with `scrambleKey`).
  bool write(const MasterContent& content, unsigned char scrambleKey, Diagnostics& diagnostics) const;

 private:
  bool loadTables(Diagnostics& diagnostics, MasterContent* content) const;
  void loadMaps(const std::string& stageTable, const std::string& mapTable, Diagnostics& diagnostics,
                MasterContent* content) const;
  void checkCoins(const MasterContent& content, Diagnostics& diagnostics) const;
  void checkPictures(const MasterContent& content, Diagnostics& diagnostics) const;

  CompileOptions options_;
};

}  // namespace masterdata
