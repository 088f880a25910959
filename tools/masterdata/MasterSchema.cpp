/*
 * Holds the fixed list of master tables: their sources, columns, row limits and target document.
 * buildTables describes each table with one schema call, and tables keeps the result for the whole
 * run. find and columnIndex search that list by name, and declarationOf gives the SQL declaration
 * of a column kind. The order of the columns is part of the data, as rows store their values in
 * it.
 */
#include "MasterSchema.h"

namespace masterdata {
namespace {

using K = ColumnKind;
// The optional rules of a table. The constructor is not explicit, so that a call in buildTables
// can write {RowRule::kAny, {"name"}} and leave out what it does not need.
struct Extra {
  Extra(RowRule rowRule = RowRule::kAny, std::vector<std::string> uniqueColumns = {},
        std::vector<std::string> sourceOnlyColumns = {})
      : rows(rowRule), unique(std::move(uniqueColumns)), sourceOnly(std::move(sourceOnlyColumns)) {}
  RowRule rows;
  std::vector<std::string> unique;
  std::vector<std::string> sourceOnly;
};

// The source is an empty text for tables that have no file of their own. Without the last two
// arguments a table may have any number of rows, has no unique column besides its key, and goes
// into the game master document.
TableSchema schema(const char* name, const char* source, std::vector<ColumnSchema> columns, Extra extra = {},
                   DocumentKind document = DocumentKind::kGameMaster) {
  TableSchema table;
  table.name = name;
  table.source = source;
  table.document = document;
  table.columns = std::move(columns);
  table.uniqueColumns = std::move(extra.unique);
  table.sourceOnlyColumns = std::move(extra.sourceOnly);
  table.rows = extra.rows;
  return table;
}

// Tables stand in ascending name order, with version_master last because it belongs to the other
// document; a new table must keep to that. A column's place here is its index in
// MasterRow::values, so moving one moves the values too. stage_event reads "tmx" from its source
// without storing it, while stage stores it.
std::vector<TableSchema> buildTables() {
  return {
      schema("area", "area.csv", {{"id", K::kKey}, {"incentiveCoin", K::kInteger}, {"colorType", K::kInteger}}),
      schema("banner_image", "banner_image.csv", {{"id", K::kKey}, {"image", K::kText}}, {RowRule::kAtMostOne}),
      schema("character", "character.csv",
             {{"id", K::kKey},
              {"name", K::kText},
              {"description", K::kText},
              {"iOSVersion", K::kText},
              {"androidVersion", K::kText},
              {"rarity", K::kText},
              {"bgm", K::kText},
              {"effect", K::kFlag},
              {"displayOrder", K::kInteger},
              {"hideCharacterSelect", K::kFlag}},
             {RowRule::kAtLeastOne}),
      schema("gacha", "gacha.csv", {{"id", K::kKey}, {"coin", K::kInteger}}, {RowRule::kExactlyOne}),
      schema("gacha_event", "gacha_event.csv",
             {{"id", K::kKey},
              {"title", K::kText},
              {"name", K::kText},
              {"description", K::kText},
              {"characterId", K::kInteger},
              {"iOSVersion", K::kText},
              {"androidVersion", K::kText}},
             {RowRule::kAtMostOne}),
      schema("gacha_probability", "gacha_probability.csv",
             {{"id", K::kKey},
              {"characterId", K::kInteger},
              {"probability", K::kInteger},
              {"tutorialProbability", K::kInteger}},
             {RowRule::kAtLeastOne}),
      schema("gacha_title", "gacha_title.csv", {{"id", K::kKey}, {"count", K::kInteger}, {"title", K::kText}},
             {RowRule::kAny, {"count"}}),
      schema("game_master", "game_master.csv",
             {{"id", K::kKey},
              {"requiredStageClearCountForNextArea", K::kInteger},
              {"drawingLineWidth", K::kReal},
              {"drawingLineDensity", K::kReal},
              {"drawingLineRestitution", K::kReal},
              {"drawingLineFriction", K::kReal},
              {"visibleCollision", K::kFlag},
              {"visibleWindArea", K::kFlag},
              {"visibleMovingTriggerArea", K::kFlag},
              {"gameSpeed", K::kReal},
              {"edgeLineWidth", K::kReal},
              {"shareIncentiveCoin", K::kInteger},
              {"shareTextSuccess", K::kText},
              {"shareTextFailed", K::kText},
              {"shareTextGacha", K::kText},
              {"shareTextCharacterSelect", K::kText},
              {"videoAdInterval", K::kInteger},
              {"videoAdIncentiveCoin", K::kInteger},
              {"reviewIncentiveCoin", K::kInteger}},
             {RowRule::kExactlyOne}),
      schema("local_push", "local_push.csv", {{"id", K::kKey}, {"seconds", K::kInteger}, {"text", K::kText}}),
      schema("parameter_number", "parameter_number.csv", {{"id", K::kKey}, {"name", K::kText}, {"number", K::kReal}},
             {RowRule::kAny, {"name"}}),
      schema("s_code", "s_code.csv",
             {{"id", K::kKey},
              {"keyword", K::kText},
              {"incentiveType", K::kText},
              {"incentiveDetail", K::kInteger},
              {"startDate", K::kText},
              {"endDate", K::kText},
              {"iOSVersion", K::kText},
              {"androidVersion", K::kText}},
             {RowRule::kAny, {"keyword"}}),
      schema("stage", "stage.csv", {{"id", K::kKey}, {"tmx", K::kText}}, {RowRule::kAtLeastOne}),
      schema("stage_event", "stage_event.csv",
             {{"id", K::kKey},
              {"name", K::kText},
              {"coin", K::kInteger},
              {"startDate", K::kText},
              {"endDate", K::kText},
              {"iOSVersion", K::kText},
              {"androidVersion", K::kText}},
             {RowRule::kAny, {}, {"tmx"}}),
      schema("tiled", "", {{"id", K::kKey}, {"tmx", K::kText}}),
      schema("tiled_event", "", {{"id", K::kKey}, {"tmx", K::kText}}),
      schema("word", "word.csv", {{"id", K::kKey}, {"name", K::kText}, {"value", K::kText}}, {RowRule::kAny, {"name"}}),
      schema("version_master", "version_master.csv",
             {{"id", K::kKey},
              {"versionNumber", K::kInteger},
              {"everyTimeUpdate", K::kFlag},
              {"iOSsubmitVersion", K::kText},
              {"iOSHideSCodeVersion", K::kText}},
             {RowRule::kExactlyOne}, DocumentKind::kVersion),
  };
}

}  // namespace

// Searches the stored columns only: for stage_event, "coin" gives 2, but "tmx" gives -1, because
// it is a source-only column.
int TableSchema::columnIndex(const std::string& column) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == column) return static_cast<int>(i);
  }
  return -1;
}

const std::vector<TableSchema>& MasterSchema::tables() {
  // Built on the first call and kept until the program ends, so references and pointers into it
  // stay valid.
  static const std::vector<TableSchema> kTables = buildTables();
  return kTables;
}

// The pointer leads into the list of tables(), so the caller may keep it but must not delete it.
const TableSchema* MasterSchema::find(const std::string& name) {
  for (const TableSchema& schema : tables()) {
    if (schema.name == name) return &schema;
  }
  return nullptr;
}

const char* MasterSchema::declarationOf(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kKey:
      return "INTEGER PRIMARY KEY NOT NULL";
    case ColumnKind::kInteger:
    // A flag is declared like an integer; that it must be 0 or 1 cannot be seen from the
    // declaration.
    case ColumnKind::kFlag:
      return "INTEGER NOT NULL";
    case ColumnKind::kReal:
      return "REAL NOT NULL";
    case ColumnKind::kText:
      return "TEXT NOT NULL";
  }
  // Reached only with a value that is not one of the enumerators. The switch has no default, so a
  // compiler can warn when a new kind lacks its case.
  return "TEXT NOT NULL";
}

}  // namespace masterdata
