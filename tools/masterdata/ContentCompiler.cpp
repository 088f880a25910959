/*
 * Turns a folder of CSV tables and map files into the two master documents. load fills a
 * MasterContent in stages: first the tables, then the maps those tables name, then the checks that
 * compare both. Problems go to the shared Diagnostics, and most steps carry on after one so that a
 * single run reports as many as it can. write turns the filled content into JSON and puts it on
 * disk; it does not check the content again, so it relies on a load that returned true.
 */
#include "ContentCompiler.h"

#include <filesystem>

#include "ContentRules.h"
#include "CsvReader.h"
#include "MasterDocumentWriter.h"
#include "PictureList.h"
#include "TableLoader.h"
#include "TextFile.h"

namespace fs = std::filesystem;

namespace masterdata {
namespace {

constexpr const char* kPictureListFile = "required_pictures.txt";
constexpr int kNormalStageCoins = 3;

// An absolute name replaces dir altogether, as the path operator / does, so names in the tables
// are relative to the content folder.
std::string joined(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

// The pointers lead into content, so the result must not outlive it. Tables come in schema order,
// which is the order the document writer receives them in.
std::vector<const MasterTable*> tablesOf(const MasterContent& content, DocumentKind document) {
  std::vector<const MasterTable*> tables;
  for (const TableSchema& schema : MasterSchema::tables()) {
    if (schema.document == document) tables.push_back(&content.table(schema.name));
  }
  return tables;
}

// The ids 1 and 3 give "1, 3"; an empty list gives "none", so the message in checkCoins still
// reads as a sentence.
std::string coinList(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
  return text.empty() ? "none" : text;
}

}  // namespace

bool ContentCompiler::load(Diagnostics& diagnostics, MasterContent* content) const {
  // The caller's diagnostics may already hold errors; comparing counts makes the result depend
  // only on those added here.
  int errorsBefore = diagnostics.errorCount();
  // Stops here on failure, since the later steps look up rows and columns that a broken table may
  // not have. The maps come before checkCoins, which reads the coin ids they yield.
  if (!loadTables(diagnostics, content)) return false;
  loadMaps("stage", "tiled", diagnostics, content);
  loadMaps("stage_event", "tiled_event", diagnostics, content);
  checkCoins(*content, diagnostics);
  ContentRules::check(*content, options_.appVersion, diagnostics);
  checkPictures(*content, diagnostics);
  return diagnostics.errorCount() == errorsBefore;
}

bool ContentCompiler::loadTables(Diagnostics& diagnostics, MasterContent* content) const {
  bool ok = true;
  for (const TableSchema& schema : MasterSchema::tables()) {
    MasterTable& table = content->tables[schema.name];
    table.schema = &schema;
    // A table with no source file still gets its schema, but no rows at this point.
    if (schema.source.empty()) continue;
    CsvFile csv;
    // The && keeps the loader off a file that could not be read, while &= lets the loop go on, so
    // one bad table does not hide errors in the next.
    ok &= CsvReader::readFile(joined(options_.contentDir, schema.source), &csv, diagnostics) &&
          TableLoader::load(schema, csv, diagnostics, &table);
  }
  return ok;
}

// Each row of the stage table names its map file in the column "tmx"; the compiled map
// becomes the row of the same id in the map table.
void ContentCompiler::loadMaps(const std::string& stageTable, const std::string& mapTable, Diagnostics& diagnostics,
                               MasterContent* content) const {
  const MasterTable& stages = content->table(stageTable);
  MasterTable& maps = content->tables[mapTable];
  // Map rows borrow the stage table's path and line numbers, so a message about a map row points
  // at the CSV row that named it.
  maps.path = stages.path;
  auto& compiled = stageTable == "stage" ? content->stageMaps : content->eventMaps;
  StageMapCompiler compiler(options_.resourcesDir);
  for (const MasterRow& row : stages.rows) {
    std::string file = stages.text(row, "tmx");
    if (file.empty()) {
      diagnostics.error(stages.path, row.line, "tmx is empty: name the stage's map file");
      continue;
    }
    CompiledMap map;
    // A map that fails to compile gets no entry, and the other rows are still tried. checkCoins
    // therefore skips ids it cannot find.
    if (!compiler.compileFile(joined(options_.contentDir, file), diagnostics, &map)) continue;
    long long id = stages.integer(row, "id");
    // The document is copied into the row before the next line moves the map away; the other order
    // would store an emptied string.
    maps.rows.push_back({row.line, {std::to_string(id), map.document}, {}});
    compiled[id] = std::move(map);
  }
}

// Normal stages keep three coin flags; an event stage keeps as many as its record says.
void ContentCompiler::checkCoins(const MasterContent& content, Diagnostics& diagnostics) const {
  const MasterTable& stages = content.table("stage");
  for (const MasterRow& row : stages.rows) {
    auto map = content.stageMaps.find(stages.integer(row, "id"));
    if (map == content.stageMaps.end()) continue;
    for (int id : map->second.coinIds) {
      // Only the upper bound is tested: a normal stage may hold fewer than three coins.
      if (id > kNormalStageCoins) {
        diagnostics.error(stages.path, row.line,
                          "its map holds coin " + std::to_string(id) + "; a normal stage has coins 1 to 3");
      }
    }
  }
  const MasterTable& events = content.table("stage_event");
  for (const MasterRow& row : events.rows) {
    auto map = content.eventMaps.find(events.integer(row, "id"));
    if (map == content.eventMaps.end()) continue;
    // The comparison is exact, including order and repeats. With coin 3 the map must give 1, 2, 3,
    // so a map holding 1 and 3 is an error; with coin 0 it must hold none.
    std::vector<int> expected;
    for (int id = 1; id <= events.integer(row, "coin"); ++id) expected.push_back(id);
    if (map->second.coinIds != expected) {
      diagnostics.error(events.path, row.line,
                        "coin is " + events.text(row, "coin") + " but its map holds coins " +
                            coinList(map->second.coinIds) + "; they must be 1 to coin");
    }
  }
}

void ContentCompiler::checkPictures(const MasterContent& content, Diagnostics& diagnostics) const {
  PictureList pictures;
  if (!pictures.read(joined(options_.contentDir, kPictureListFile), diagnostics)) return;
  const MasterTable& characters = content.table("character");
  // Counted in both modes. With checkPictures on, each missing picture is an error on its
  // character's row and load fails; otherwise the total goes into one warning and load can still
  // succeed.
  int missingCount = 0;
  for (const MasterRow& row : characters.rows) {
    long long id = characters.integer(row, "id");
    for (const std::string& name :
         pictures.missingFor(id, characters.integer(row, "effect") == 1, options_.resourcesDir)) {
      ++missingCount;
      if (options_.checkPictures) {
        diagnostics.error(characters.path, row.line, "character " + std::to_string(id) + " lacks " + name);
      }
    }
  }
  if (missingCount > 0 && !options_.checkPictures) {
    diagnostics.warning(pictures.path(), 0,
                        std::to_string(missingCount) + " character pictures are missing from " + options_.resourcesDir +
                            " (--check-pictures lists them as errors)");
  }
}

std::string ContentCompiler::gameMasterDocument(const MasterContent& content) {
  return MasterDocumentWriter::write(tablesOf(content, DocumentKind::kGameMaster));
}

std::string ContentCompiler::versionDocument(const MasterContent& content) {
  return MasterDocumentWriter::write(tablesOf(content, DocumentKind::kVersion));
}

bool ContentCompiler::write(const MasterContent& content, unsigned char scrambleKey, Diagnostics& diagnostics) const {
  std::string folder = joined(options_.outDir, "prd");
  std::error_code code;
  // A folder that already exists is no error, so repeated runs into the same place work.
  fs::create_directories(folder, code);
  if (code) {
    diagnostics.error(folder, 0, "cannot be created: " + code.message());
    return false;
  }
  std::string game = gameMasterDocument(content);
  // Scrambles the local copy in place; the version document is written as plain JSON.
  MasterDocumentWriter::scramble(game, scrambleKey);
  // The game-master document first: a host that already serves the new version number
  // must also serve the data that goes with it.
  const std::pair<std::string, std::string> files[] = {
      {joined(folder, "game-master.json.encrypted"), game},
      {joined(folder, "version-master.json"), versionDocument(content)},
  };
  for (const auto& file : files) {
    // Returning at the first failure means a failed game-master write leaves the version file
    // untouched.
    if (!TextFile::writeAtomically(file.first, file.second)) {
      diagnostics.error(file.first, 0, "cannot be written");
      return false;
    }
  }
  return true;
}

}  // namespace masterdata
