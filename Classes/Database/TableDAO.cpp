/*
 * Holds the built-in table definitions and two lookups by kTable number: to a definition, and to
 * the singleton that serves the table. On first use a singleton's initParam() fetches its
 * definition through builtInSchema() and passes it to setStructure(), which copies names and
 * declarations into the object. Position is what ties things together: an entry to its enumerator,
 * and a declaration to its column name. New columns belong at the end of both lists, because
 * isLackingForColumns() adds only those beyond the number already in the file.
 */
#include "Database/TableDAO.h"

#include <array>

namespace {
// The declarations the built-in schemas use.
constexpr const char* kKey = "INTEGER PRIMARY KEY NOT NULL";
// The default is what lets such a column be added to a table that already holds rows; SQLite
// refuses ADD COLUMN there for NOT NULL without one.
constexpr const char* kInt0 = "INTEGER NOT NULL DEFAULT 0";
constexpr const char* kInt1 = "INTEGER NOT NULL DEFAULT 1";
// The default is the number 0, which a TEXT column stores as the text "0". A text left out of an
// insert therefore reads back as "0" and not as "".
constexpr const char* kText0 = "TEXT NOT NULL DEFAULT 0";
constexpr const char* kReal0 = "REAL NOT NULL DEFAULT 0";
// Without a default, an insert has to supply the column, and ALTER TABLE cannot add it to a table
// that already holds rows.
constexpr const char* kInt = "INTEGER NOT NULL";
constexpr const char* kText = "TEXT NOT NULL";

// In kTable order.
const std::array<TableSchema, kTableCount>& builtInSchemas() {
  // Built on the first call, so a singleton created during static initialization still finds it
  // ready. Two entries in the wrong order would compile, and each of the two table classes would
  // then create and read the other's table. The first column of every entry is the primary key,
  // whatever its name: getDataById() takes columns[0], which is stageId for user_stage and
  // user_stage_event.
  static const std::array<TableSchema, kTableCount> schemas = {{
      {"game_master",
       __FieldName("id, requiredStageClearCountForNextArea, drawingLineWidth, drawingLineDensity, "
                   "drawingLineRestitution, drawingLineFriction, visibleCollision, visibleWindArea, "
                   "visibleMovingTriggerArea, gameSpeed, edgeLineWidth, shareIncentiveCoin, "
                   "shareTextSuccess, shareTextFailed, shareTextGacha, shareTextCharacterSelect, "
                   "videoAdInterval, videoAdIncentiveCoin, reviewIncentiveCoin"),
       {kKey, kInt0, kReal0, kReal0, kReal0, kReal0, kInt0, kInt0, kInt0, kReal0, kReal0, kInt0, kText0, kText0, kText0,
        kText0, kInt0, kInt0, kInt0}},
      {"area", __FieldName("id, incentiveCoin, colorType"), {kKey, kInt0, kInt0}},
      {"banner_image", __FieldName("id, image"), {kKey, kText0}},
      {"character",
       __FieldName("id, name, description, iOSVersion, androidVersion, rarity, bgm, effect, displayOrder, "
                   "hideCharacterSelect"),
       {kKey, kText0, kText0, kText0, kText0, kText0, kText0, kInt0, kInt0, kInt0}},
      {"gacha", __FieldName("id, coin"), {kKey, kInt0}},
      {"gacha_event",
       __FieldName("id, title, name, description, characterId, iOSVersion, androidVersion"),
       {kKey, kText0, kText0, kText0, kInt0, kText0, kText0}},
      {"gacha_probability",
       __FieldName("id, characterId, probability, tutorialProbability"),
       {kKey, kInt0, kInt0, kInt0}},
      {"gacha_title", __FieldName("id, count, title"), {kKey, kInt0, kText0}},
      {"local_push", __FieldName("id, seconds, text"), {kKey, kInt, kText}},
      {"parameter_number", __FieldName("id, name, number"), {kKey, kText0, kReal0}},
      {"s_code",
       __FieldName("id, keyword, incentiveType, incentiveDetail, startDate, endDate, iOSVersion, "
                   "androidVersion"),
       {kKey, kText, kText, kInt, kText, kText, kText, kText}},
      {"stage", __FieldName("id, tmx"), {kKey, kText0}},
      {"stage_event",
       __FieldName("id, name, coin, startDate, endDate, iOSVersion, androidVersion"),
       {kKey, kText0, kInt0, kText0, kText0, kText0, kText0}},
      {"tiled", __FieldName("id, tmx"), {kKey, kText0}},
      {"tiled_event", __FieldName("id, tmx"), {kKey, kText0}},
      {"user_area", __FieldName("id, isOpened"), {kKey, kInt0}},
      {"user_character", __FieldName("id, hasCharacter, count"), {kKey, kInt0, kInt0}},
      {"user_review",
       __FieldName("id, lastReviewVersion, canShowPopup, hasShownInitialPopup, neverShowPopupAgain, "
                   "moveToReviewUrl, canGetReviewIncentive"),
       {kKey, kText0, kInt0, kInt0, kInt0, kInt0, kInt0}},
      {"user_s_code", __FieldName("id, hasIncentive"), {kKey, kInt0}},
      {"user_stage", __FieldName("stageId, isClear, coin"), {kKey, kInt0, kText0}},
      {"user_stage_event", __FieldName("stageId, isClear, coin"), {kKey, kInt0, kText0}},
      {"user_status",
       __FieldName("id, coin, characterId, currentStageSelectType, currentStageSelectPage, lastShareDate, "
                   "lastWatchVideoAdDate, tutorialStep, settingBgm, settingNotification, settingSe, "
                   "foxInitialization, versionNumber, interstitialAdCountResultToStageSelect, "
                   "interstitialAdCountRetry, interstitialAdCountCharacterSelectToStageSelect, "
                   "interstitialAdCountLaunch, interstitialAdCountResultPopup, canShowInterstitialAd, "
                   "gachaPlayCount, twitterShareCount, facebookShareCount, hasInitializedUserCoin"),
       {kKey,  kInt0, kInt1, kText0, kInt0, kInt0, kInt0, kInt0, kInt0, kInt0, kInt0, kInt0,
        kInt0, kInt0, kInt0, kInt0,  kInt0, kInt0, kInt0, kInt0, kInt0, kInt0, kInt0}},
      {"version_master",
       __FieldName("id, versionNumber, everyTimeUpdate, iOSsubmitVersion, iOSHideSCodeVersion"),
       {kKey, kInt0, kInt0, kText0, kText0}},
      {"word", __FieldName("id, name, value"), {kKey, kText0, kText0}},
  }};
  return schemas;
}
}  // namespace

// A reference cannot be null, so a number outside the range gets entry 0, the game_master schema.
// The result alone does not show that the number was bad, unlike tableNameOf(), which answers ""
// in that case.
const TableSchema& builtInSchema(kTable table) {
  int index = static_cast<int>(table);
  return builtInSchemas()[index >= 0 && index < kTableCount ? index : 0];
}

// Asking for a table also creates its singleton if this is the first use. These objects are
// separate from the ones sqliteDAO::getInstance(kTable) hands out: a path or structure set on one
// does not reach the other, so initSqlite() sets the path on both.
sqliteDAO* tableDAOOf(kTable table) {
  // There is no default label, so a compiler that checks switches over enumerations can warn when
  // a new enumerator has no case.
  switch (table) {
    case kTable::game_master:
      return GameMasterDAO::getInstance();
    case kTable::area:
      return AreaDAO::getInstance();
    case kTable::banner_image:
      return BannerImageDAO::getInstance();
    case kTable::character:
      return CharacterDAO::getInstance();
    case kTable::gacha:
      return GachaDAO::getInstance();
    case kTable::gacha_event:
      return GachaEventDAO::getInstance();
    case kTable::gacha_probability:
      return GachaProbabilityDAO::getInstance();
    case kTable::gacha_title:
      return GachaTitleDAO::getInstance();
    case kTable::local_push:
      return LocalPushDAO::getInstance();
    case kTable::parameter_number:
      return ParameterNumberDAO::getInstance();
    case kTable::s_code:
      return SCodeDAO::getInstance();
    case kTable::stage:
      return StageDAO::getInstance();
    case kTable::stage_event:
      return StageEventDAO::getInstance();
    case kTable::tiled:
      return TiledDAO::getInstance();
    case kTable::tiled_event:
      return TiledEventDAO::getInstance();
    case kTable::user_area:
      return UserAreaDAO::getInstance();
    case kTable::user_character:
      return UserCharacterDAO::getInstance();
    case kTable::user_review:
      return UserReviewDAO::getInstance();
    case kTable::user_s_code:
      return UserSCodeDAO::getInstance();
    case kTable::user_stage:
      return UserStageDAO::getInstance();
    case kTable::user_stage_event:
      return UserStageEventDAO::getInstance();
    case kTable::user_status:
      return UserStatusDAO::getInstance();
    case kTable::version_master:
      return VersionMasterDAO::getInstance();
    case kTable::word:
      return WordDAO::getInstance();
  }
  // Reached only by a number cast to kTable that matches no case. The loops in DatabaseSetup use
  // the result without a null check, so each number below kTableCount needs its case above.
  return nullptr;
}
