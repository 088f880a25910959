#include "MasterSchema.h"

namespace masterdata {
namespace {

using K = ColumnKind;
struct Extra {
  Extra(RowRule rowRule = RowRule::kAny, std::vector<std::string> uniqueColumns = {},
        std::vector<std::string> sourceOnlyColumns = {})
      : rows(rowRule), unique(std::move(uniqueColumns)), sourceOnly(std::move(sourceOnlyColumns)) {}
  RowRule rows;
  std::vector<std::string> unique;
  std::vector<std::string> sourceOnly;
};

TableSpec spec(const char* name, const char* source, std::vector<ColumnSpec> columns, Extra extra = {},
               DocumentKind document = DocumentKind::kGameMaster) {
  TableSpec table;
  table.name = name;
  table.source = source;
  table.document = document;
  table.columns = std::move(columns);
  table.uniqueColumns = std::move(extra.unique);
  table.sourceOnlyColumns = std::move(extra.sourceOnly);
  table.rows = extra.rows;
  return table;
}

std::vector<TableSpec> buildTables() {
  return {
      spec("area", "area.csv", {{"id", K::kKey}, {"incentiveCoin", K::kInteger}, {"colorType", K::kInteger}}),
      spec("banner_image", "banner_image.csv", {{"id", K::kKey}, {"image", K::kText}}, {RowRule::kAtMostOne}),
      spec("character", "character.csv",
           {{"id", K::kKey}, {"name", K::kText}, {"description", K::kText}, {"iOSVersion", K::kText},
            {"androidVersion", K::kText}, {"rarity", K::kText}, {"bgm", K::kText}, {"effect", K::kFlag},
            {"displayOrder", K::kInteger}, {"hideCharacterSelect", K::kFlag}},
           {RowRule::kAtLeastOne}),
      spec("gacha", "gacha.csv", {{"id", K::kKey}, {"coin", K::kInteger}}, {RowRule::kExactlyOne}),
      spec("gacha_event", "gacha_event.csv",
           {{"id", K::kKey}, {"title", K::kText}, {"name", K::kText}, {"description", K::kText},
            {"characterId", K::kInteger}, {"iOSVersion", K::kText}, {"androidVersion", K::kText}},
           {RowRule::kAtMostOne}),
      spec("gacha_probability", "gacha_probability.csv",
           {{"id", K::kKey}, {"characterId", K::kInteger}, {"probability", K::kInteger},
            {"tutorialProbability", K::kInteger}},
           {RowRule::kAtLeastOne}),
      spec("gacha_title", "gacha_title.csv", {{"id", K::kKey}, {"count", K::kInteger}, {"title", K::kText}},
           {RowRule::kAny, {"count"}}),
      spec("game_master", "game_master.csv",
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
      spec("local_push", "local_push.csv", {{"id", K::kKey}, {"seconds", K::kInteger}, {"text", K::kText}}),
      spec("parameter_number", "parameter_number.csv", {{"id", K::kKey}, {"name", K::kText}, {"number", K::kReal}},
           {RowRule::kAny, {"name"}}),
      spec("s_code", "s_code.csv",
           {{"id", K::kKey}, {"keyword", K::kText}, {"incentiveType", K::kText}, {"incentiveDetail", K::kInteger},
            {"startDate", K::kText}, {"endDate", K::kText}, {"iOSVersion", K::kText}, {"androidVersion", K::kText}},
           {RowRule::kAny, {"keyword"}}),
      spec("stage", "stage.csv", {{"id", K::kKey}, {"tmx", K::kText}}, {RowRule::kAtLeastOne}),
      spec("stage_event", "stage_event.csv",
           {{"id", K::kKey}, {"name", K::kText}, {"coin", K::kInteger}, {"startDate", K::kText},
            {"endDate", K::kText}, {"iOSVersion", K::kText}, {"androidVersion", K::kText}},
           {RowRule::kAny, {}, {"tmx"}}),
      spec("tiled", "", {{"id", K::kKey}, {"tmx", K::kText}}),
      spec("tiled_event", "", {{"id", K::kKey}, {"tmx", K::kText}}),
      spec("word", "word.csv", {{"id", K::kKey}, {"name", K::kText}, {"value", K::kText}}, {RowRule::kAny, {"name"}}),
      spec("version_master", "version_master.csv",
           {{"id", K::kKey}, {"versionNumber", K::kInteger}, {"everyTimeUpdate", K::kFlag},
            {"iOSsubmitVersion", K::kText}, {"iOSHideSCodeVersion", K::kText}},
           {RowRule::kExactlyOne}, DocumentKind::kVersion),
  };
}

}  // namespace

int TableSpec::columnIndex(const std::string& column) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == column) return static_cast<int>(i);
  }
  return -1;
}

const std::vector<TableSpec>& MasterSchema::tables() {
  static const std::vector<TableSpec> kTables = buildTables();
  return kTables;
}

const TableSpec* MasterSchema::find(const std::string& name) {
  for (const TableSpec& spec : tables()) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

const char* MasterSchema::declarationOf(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kKey:
      return "INTEGER PRIMARY KEY NOT NULL";
    case ColumnKind::kInteger:
    case ColumnKind::kFlag:
      return "INTEGER NOT NULL";
    case ColumnKind::kReal:
      return "REAL NOT NULL";
    case ColumnKind::kText:
      return "TEXT NOT NULL";
  }
  return "TEXT NOT NULL";
}

}  // namespace masterdata
