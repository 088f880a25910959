/*
 * Builds master-data documents as JSON text for the import and parse tests. A document is held as
 * tables of names, declarations and rows, and json() joins the array of each table into one
 * object. Cell values are JSON already, so a test chooses for itself between a number, a string
 * and something malformed, and text cells have to pass through quoted() first. The builder
 * functions return a fresh document by value, which a test can alter before it asks for the text.
 */
#include "DocumentText.h"

namespace masterdata_test {
namespace {

const char* const kKey = "INTEGER PRIMARY KEY NOT NULL";
const char* const kInt = "INTEGER NOT NULL";
const char* const kText = "TEXT NOT NULL";
const char* const kReal = "REAL NOT NULL";

// Names and declarations carry their count, as in {"num":2,"key_0":"id","key_1":"coin"}, while
// rows do not, as in {"key_0":1,"key_1":100}. After the count even key_0 needs a comma; without it
// the first key must have none. An empty list gives {"num":0} or {}.
std::string element(const std::vector<std::string>& values, bool withNum, bool quote) {
  std::string text = "{";
  if (withNum) text += "\"num\":" + std::to_string(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    if (withNum || i > 0) text += ",";
    text += "\"key_" + std::to_string(i) + "\":" + (quote ? quoted(values[i]) : values[i]);
  }
  return text + "}";
}

std::string s(const std::string& text) { return quoted(text); }

}  // namespace

// Escapes the quote, the backslash and the newline and copies each other byte unchanged, so UTF-8
// text passes through as it is.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // JSON strings may not hold a raw newline, so the two characters \n are written and the
    // continue skips the plain copy below.
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Cell i of a row belongs to names[i] and declarations[i]. The lengths are not compared here, so a
// test can write a row that does not fit its columns.
std::string TableText::json() const {
  std::string text = "[" + element(names, true, true) + "," + element(declarations, true, true);
  for (const auto& row : rows) text += "," + element(row, false, false);
  return text + "]";
}

std::string DocumentText::json() const {
  std::string text = "{\"gameMaster\":{";
  // Shared by both loops: the first raw entry gets a comma only if a table was written before it.
  bool first = true;
  for (const auto& entry : tables) {
    text += (first ? "" : ",") + quoted(entry.first) + ":" + entry.second.json();
    first = false;
  }
  for (const auto& entry : raw) {
    text += (first ? "" : ",") + quoted(entry.first) + ":" + entry.second;
    first = false;
  }
  return text + "}}";
}

// Fills 16 tables, the number ParseCenterTest expects to be registered for this document kind.
// ImportTest compares the rows of area, word and gacha literally, so a change to those values
// needs a change there too.
DocumentText sampleGameMaster() {
  DocumentText d;
  d.tables["game_master"] = {
      {"id", "requiredStageClearCountForNextArea", "drawingLineWidth", "drawingLineDensity", "drawingLineRestitution",
       "drawingLineFriction", "visibleCollision", "visibleWindArea", "visibleMovingTriggerArea", "gameSpeed",
       "edgeLineWidth", "shareIncentiveCoin", "shareTextSuccess", "shareTextFailed", "shareTextGacha",
       "shareTextCharacterSelect", "videoAdInterval", "videoAdIncentiveCoin", "reviewIncentiveCoin"},
      {kKey, kInt, kReal, kReal, kReal, kReal, kInt, kInt, kInt, kReal, kReal, kInt, kText, kText, kText, kText, kInt,
       kInt, kInt},
      {{"1", "6", "18.5", "1", "0.25", "0.5", "1", "0", "1", "6", "4", "10", s("勝った"), s("負けた"), s("引いた"),
        s("相棒"), "30", "20", "50"}}};
  d.tables["area"] = {
      {"id", "incentiveCoin", "colorType"}, {kKey, kInt, kInt}, {{"1", "0", "1"}, {"2", "50", "2"}, {"3", "100", "3"}}};
  d.tables["banner_image"] = {{"id", "image"}, {kKey, kText}, {{"1", s("iVBORw0KGgo=")}}};
  // The characterId values in gacha_event and gacha_probability match the ids 1 to 3 given here.
  // The third character differs from the others in its version columns, 9.0.0 instead of 1.0.0.
  d.tables["character"] = {
      {"id", "name", "description", "iOSVersion", "androidVersion", "rarity", "bgm", "effect", "displayOrder",
       "hideCharacterSelect"},
      {kKey, kText, kText, kText, kText, kText, kText, kInt, kInt, kInt},
      {{"1", s("たま"), s("まるい"), s("1.0.0"), s("1.0.0"), s("normal"), s(""), "0", "1", "0"},
       {"2", s("ほし"), s("ひかる"), s("1.0.0"), s("1.0.0"), s("rare"), s("bgm_star"), "1", "2", "1"},
       {"3", s("みらい"), s("まだこない"), s("9.0.0"), s("9.0.0"), s("normal"), s(""), "0", "3", "0"}}};
  d.tables["gacha"] = {{"id", "coin"}, {kKey, kInt}, {{"1", "100"}}};
  d.tables["gacha_event"] = {{"id", "title", "name", "description", "characterId", "iOSVersion", "androidVersion"},
                             {kKey, kText, kText, kText, kInt, kText, kText},
                             {{"1", s("祭り"), s("ほし祭り"), s("ほしが出やすい"), "2", s("1.0.0"), s("1.0.0")}}};
  d.tables["gacha_probability"] = {{"id", "characterId", "probability", "tutorialProbability"},
                                   {kKey, kInt, kInt, kInt},
                                   {{"1", "1", "3", "0"}, {"2", "2", "1", "2"}, {"3", "3", "5", "5"}}};
  // Rows 2 and 3 share the count 5, so count does not identify a row in this table; the id does.
  d.tables["gacha_title"] = {{"id", "count", "title"},
                             {kKey, kInt, kText},
                             {{"1", "1", s("はじめて")}, {"2", "5", s("なかま")}, {"3", "5", s("あいぼう")}}};
  d.tables["local_push"] = {{"id", "seconds", "text"}, {kKey, kInt, kText}, {{"1", "86400", s("あそぼう")}}};
  d.tables["parameter_number"] = {{"id", "name", "number"},
                                  {kKey, kText, kReal},
                                  {{"1", s("gacha_se_frame"), "120"}, {"2", s("icon_ad_x_game"), "860.5"}}};
  d.tables["s_code"] = {
      {"id", "keyword", "incentiveType", "incentiveDetail", "startDate", "endDate", "iOSVersion", "androidVersion"},
      {kKey, kText, kText, kInt, kText, kText, kText, kText},
      {{"1", s("ほし"), s("character"), "2", s("2024-01-01 00:00:00"), s("2030-12-31 23:59:59"), s("1.0.0"),
        s("1.0.0")},
       {"2", s("こいん"), s("coin"), "300", s("2024-01-01 00:00:00"), s("2030-12-31 23:59:59"), s("1.0.0"),
        s("1.0.0")}}};
  d.tables["stage"] = {{"id", "tmx"}, {kKey, kText}, {{"1", s("stage_01.tmx")}, {"2", s("stage_02.tmx")}}};
  d.tables["stage_event"] = {
      {"id", "name", "coin", "startDate", "endDate", "iOSVersion", "androidVersion"},
      {kKey, kText, kInt, kText, kText, kText, kText},
      {{"1", s("ゆき"), "5", s("2024-01-01 00:00:00"), s("2030-12-31 23:59:59"), s("1.0.0"), s("1.0.0")}}};
  d.tables["tiled"] = {{"id", "tmx"}, {kKey, kText}, {{"1", s("<map/>")}, {"2", s("<map/>")}}};
  d.tables["tiled_event"] = {{"id", "tmx"}, {kKey, kText}, {{"1", s("<map/>")}}};
  // Covers an empty text and a text with a line break; ImportTest expects both back from the
  // database unchanged.
  d.tables["word"] = {{"id", "name", "value"},
                      {kKey, kText, kText},
                      {{"1", s("banner_url"), s("")}, {"2", s("review_title"), s("レビュー\nしてね")}}};
  return d;
}

// The table sits under "gameMaster" here too, as json() writes no other root key. For (3, 0) the
// row is 1, 3, 0, "1.0.0", "1.0.0": the two arguments go in as bare numbers, the versions as
// strings.
DocumentText versionDocument(int versionNumber, int everyTimeUpdate) {
  DocumentText d;
  d.tables["version_master"] = {
      {"id", "versionNumber", "everyTimeUpdate", "iOSsubmitVersion", "iOSHideSCodeVersion"},
      {kKey, kInt, kInt, kText, kText},
      {{"1", std::to_string(versionNumber), std::to_string(everyTimeUpdate), s("1.0.0"), s("1.0.0")}}};
  return d;
}

}  // namespace masterdata_test
