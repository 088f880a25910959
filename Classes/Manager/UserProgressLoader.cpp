/*
 * Rebuilds the player's progress in GameManager from the SQLite user tables. After a trial open,
 * each loader replaces its part of the model with what its table holds, and most fall back to
 * starting values when there are no rows. One shared flag runs through all loaders and can only go
 * from true to false, so a single failed read shows in the final result. The dirty flags are reset
 * last, once the model is filled. Column names here have to match those written by
 * UserProgressSaver.
 */
#include "Manager/UserProgressLoader.h"

#include "Database/DatabaseConnection.h"
#include "Database/TableDAO.h"
#include "Manager/CoinText.h"
#include "Manager/GameManager.h"
#include "Util/NumberText.h"
#include "Util/RowReader.h"
#include "base/Log.h"

namespace {

const std::string& text(const DBRow& row, const char* column) { return RowReader::text(row, column); }
int number(const DBRow& row, const char* column) { return RowReader::number(row, column); }
bool flag(const DBRow& row, const char* column) { return RowReader::flag(row, column); }

// A table that fails to read is not an empty one: loading it as empty would put defaults in
// place of progress that is still on disk, and the next save would overwrite it.
DBRows rowsOf(sqliteDAO* table, bool* allRead) {
  DBRows rows;
  const int code = table->getAllData(&rows);
  // Loading goes on after a failure, so the model is still filled and the game can run. The flag
  // is only ever lowered, so a later table that reads well cannot hide the failure.
  if (code != SQLITE_OK) {
    engine::log("GameManager::initialize: %s cannot be read (%d)", table->getTableName().c_str(), code);
    *allRead = false;
  }
  return rows;
}

void loadAreas(GameManager* m, bool* allRead) {
  // Clearing first keeps records of an earlier load from surviving when their rows are gone.
  m->userAreas.clear();
  const DBRows rows = rowsOf(UserAreaDAO::getInstance(), allRead);
  // A new player starts with area 1 open. Without it no area would be open, since later ones
  // depend on stages cleared before them.
  if (rows.empty()) m->userAreas[1] = UserArea{1, true};
  for (const DBRow& row : rows) {
    const UserArea area{number(row, "id"), flag(row, "isOpened")};
    m->userAreas[area.id] = area;
  }
}

void loadCharacters(GameManager* m, bool* allRead) {
  m->userCharacters.clear();
  const DBRows rows = rowsOf(UserCharacterDAO::getInstance(), allRead);
  // The starting character is owned with one copy; it is the same id that freshStatus selects.
  if (rows.empty()) m->userCharacters[1] = UserCharacter{1, true, 1};
  for (const DBRow& row : rows) {
    const UserCharacter character{number(row, "id"), flag(row, "hasCharacter"), number(row, "count")};
    m->userCharacters[character.id] = character;
  }
}

// The review state is a single record, so only the first row is used and the whole struct is
// replaced. The values are given by position and must follow the field order of UserReview.
void loadReview(GameManager* m, bool* allRead) {
  const DBRows rows = rowsOf(UserReviewDAO::getInstance(), allRead);
  if (rows.empty()) {
    m->userReview = UserReview{1, "0", false, false, false, false, false};
    return;
  }
  const DBRow& row = rows.front();
  m->userReview = UserReview{number(row, "id"),
                             text(row, "lastReviewVersion"),
                             flag(row, "canShowPopup"),
                             flag(row, "hasShownInitialPopup"),
                             flag(row, "neverShowPopupAgain"),
                             flag(row, "moveToReviewUrl"),
                             flag(row, "canGetReviewIncentive")};
}

// There is no starting record for this group: an empty table leaves an empty map.
void loadSCodes(GameManager* m, bool* allRead) {
  m->userSCodes.clear();
  // The loop keeps the returned rows alive until it ends, so they need no variable of their own.
  for (const DBRow& row : rowsOf(UserSCodeDAO::getInstance(), allRead)) {
    const UserSCode code{number(row, "id"), flag(row, "hasIncentive")};
    m->userSCodes[code.id] = code;
  }
}

// Serves normal and event stages alike; Record needs the fields stageId, isClear and coins. If a
// stage id appears twice, the later row wins.
template <typename Record>
void loadStageProgress(sqliteDAO* table, std::map<int, Record>* progress, bool* allRead) {
  progress->clear();
  for (const DBRow& row : rowsOf(table, allRead)) {
    Record record;
    record.stageId = number(row, "stageId");
    record.isClear = flag(row, "isClear");
    // Coins are stored as one text per stage, which UserProgressSaver produces with
    // CoinText::format. The two must stay in step.
    record.coins = CoinText::parse(text(row, "coin"));
    (*progress)[record.stageId] = record;
  }
}

// Sets just the fields whose starting value differs from a newly constructed UserStatus: character
// 1 is selected, and music, notifications and sound effects are on.
UserStatus freshStatus() {
  UserStatus status;
  status.characterId = 1;
  status.settingBgm = true;
  status.settingNotification = true;
  status.settingSe = true;
  return status;
}

// The record's id is not read: the row is always written with id 0.
UserStatus statusFromRow(const DBRow& row) {
  // A new status field needs a line here as well as a name and a value in statusRows of the saver;
  // otherwise it is lost at the next start.
  UserStatus s;
  s.coin = number(row, "coin");
  s.characterId = number(row, "characterId");
  // Any text other than "normal" is read as the event type.
  s.currentStageSelectType = text(row, "currentStageSelectType") == "normal" ? StageType::kNormal : StageType::kEvent;
  s.currentStageSelectPage = number(row, "currentStageSelectPage");
  s.lastShareDate = number(row, "lastShareDate");
  s.lastWatchVideoAdDate = number(row, "lastWatchVideoAdDate");
  // The stored number passes through GameManager::getTutorialStep first, so the step in memory can
  // differ from the one on disk.
  s.tutorialStep = GameManager::getTutorialStep(number(row, "tutorialStep"));
  s.settingBgm = flag(row, "settingBgm");
  s.settingNotification = flag(row, "settingNotification");
  s.settingSe = flag(row, "settingSe");
  s.foxInitialization = flag(row, "foxInitialization");
  s.versionNumber = number(row, "versionNumber");
  s.interstitialAdCountResultToStageSelect = number(row, "interstitialAdCountResultToStageSelect");
  s.interstitialAdCountRetry = number(row, "interstitialAdCountRetry");
  s.interstitialAdCountCharacterSelectToStageSelect = number(row, "interstitialAdCountCharacterSelectToStageSelect");
  s.interstitialAdCountLaunch = number(row, "interstitialAdCountLaunch");
  s.interstitialAdCountResultPopup = number(row, "interstitialAdCountResultPopup");
  s.canShowInterstitialAd = flag(row, "canShowInterstitialAd");
  s.gachaPlayCount = number(row, "gachaPlayCount");
  s.twitterShareCount = number(row, "twitterShareCount");
  s.facebookShareCount = number(row, "facebookShareCount");
  s.hasInitializedUserCoin = flag(row, "hasInitializedUserCoin");
  return s;
}

void loadStatus(GameManager* m, bool* allRead) {
  const DBRows rows = rowsOf(UserStatusDAO::getInstance(), allRead);
  // With several rows only the first counts.
  m->userStatus = rows.empty() ? freshStatus() : statusFromRow(rows.front());
}

bool databaseOpens() {
  sqlite3* connection = nullptr;
  const int code = UserStatusDAO::getInstance()->sqliteOpen(&connection);
  // SQLite can hand back a connection even when opening fails, and it still has to be closed, so
  // this runs before the code is looked at.
  DatabaseConnection::close(connection);
  return code == SQLITE_OK;
}

}  // namespace

bool UserProgressLoader::load(GameManager* m) {
  const bool opened = databaseOpens();
  if (!opened) engine::log("GameManager::initialize: the database cannot be opened, starting from defaults");
  // Starts out false when the trial open failed, so the result is false even if the later reads
  // succeed.
  bool allRead = opened;
  loadAreas(m, &allRead);
  loadCharacters(m, &allRead);
  loadReview(m, &allRead);
  loadSCodes(m, &allRead);
  loadStageProgress(UserStageDAO::getInstance(), &m->userStages, &allRead);
  loadStageProgress(UserStageEventDAO::getInstance(), &m->userStageEvents, &allRead);
  loadStatus(m, &allRead);
  // The model now mirrors the tables, so nothing is waiting to be written. The range 0 to 6 covers
  // the seven groups; a new UserDataType needs a higher limit here and in dirtyGroups of the
  // saver. The flags are cleared after a failed load too, which is why the caller has to heed the
  // returned value.
  for (int type = 0; type <= 6; ++type) m->userDataUpdateFlags[static_cast<UserDataType>(type)] = false;
  return allRead;
}
