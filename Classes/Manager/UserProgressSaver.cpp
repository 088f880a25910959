/*
 * Writes changed player progress from GameManager to the user tables. Each group flagged dirty is
 * first turned into a table, a list of column names and rows of values, so the writing code needs
 * to know nothing about the record types. All groups then go through one transaction, and the
 * first failing row stops the work and undoes the rest. The flags are cleared after a successful
 * commit, so a failed save is tried again in full by the next one.
 */
#include "Manager/UserProgressSaver.h"

#include <string>
#include <vector>

#include "Database/DatabaseTransaction.h"
#include "Database/SqlCipher.h"
#include "Database/TableDAO.h"
#include "Manager/CoinText.h"
#include "Manager/GameManager.h"
#include "base/Log.h"

namespace {

// Number of coins passed to CoinText::format for a normal stage; event stages take theirs from the
// master data.
constexpr int kNormalStageCoins = 3;
// An event stage never holds this many coins; a larger count in the master data is a fault
// and is not allowed to blow up the saved text.
constexpr int kMaxEventStageCoins = 1024;

using ValueRow = std::vector<SqlValue>;

// The rows of one record group, ready to bind.
struct GroupRows {
  // Kept with the rows so that save can clear exactly the flags of the groups it wrote.
  UserDataType type;
  // Shared access object from getInstance, not owned by the group.
  sqliteDAO* table;
  // Names and row values are matched by position: value i of every row belongs to name i.
  std::vector<std::string> names;
  std::vector<ValueRow> rows;
};

// Takes the whole group, not only the area that changed, because dirtiness is tracked per group.
GroupRows areaRows(const GameManager& m) {
  GroupRows group{UserDataType::kUserArea, UserAreaDAO::getInstance(), {"id", "isOpened"}, {}};
  for (const auto& entry : m.userAreas) group.rows.push_back({entry.second.id, entry.second.isOpened});
  return group;
}

// Characters with hasCharacter false are written as well, so their entries survive a reload.
GroupRows characterRows(const GameManager& m) {
  GroupRows group{UserDataType::kUserCharacter, UserCharacterDAO::getInstance(), {"id", "hasCharacter", "count"}, {}};
  for (const auto& entry : m.userCharacters) {
    const UserCharacter& c = entry.second;
    group.rows.push_back({c.id, c.hasCharacter, c.count});
  }
  return group;
}

// Yields exactly one row, the counterpart of loadReview, which reads only the first.
GroupRows reviewRows(const GameManager& m) {
  const UserReview& r = m.userReview;
  return GroupRows{UserDataType::kUserReview,
                   UserReviewDAO::getInstance(),
                   {"id", "lastReviewVersion", "canShowPopup", "hasShownInitialPopup", "neverShowPopupAgain",
                    "moveToReviewUrl", "canGetReviewIncentive"},
                   {{r.id, r.lastReviewVersion, r.canShowPopup, r.hasShownInitialPopup, r.neverShowPopupAgain,
                     r.moveToReviewUrl, r.canGetReviewIncentive}}};
}

// With no codes the group has no rows; it still counts as dirty, and its flag is cleared by a
// successful save.
GroupRows sCodeRows(const GameManager& m) {
  GroupRows group{UserDataType::kUserSCode, UserSCodeDAO::getInstance(), {"id", "hasIncentive"}, {}};
  for (const auto& entry : m.userSCodes) group.rows.push_back({entry.second.id, entry.second.hasIncentive});
  return group;
}

GroupRows stageRows(const GameManager& m) {
  GroupRows group{UserDataType::kUserStage, UserStageDAO::getInstance(), {"stageId", "isClear", "coin"}, {}};
  for (const auto& entry : m.userStages) {
    const UserStage& s = entry.second;
    // The coins become one text value, which loadStageProgress parses back on the next start.
    group.rows.push_back({s.stageId, s.isClear, CoinText::format(s.coins, kNormalStageCoins)});
  }
  return group;
}

// The number of coins an event stage has comes from the master data, found by stage id; a stage
// whose event is no longer there gets 0.
int eventStageCoinCount(const GameManager& m, int stageId) {
  auto event = m.stageEvents.find(stageId);
  if (event == m.stageEvents.end()) return 0;
  // A declared count of 5000 is logged and cut to 1024, while 1024 itself passes unchanged.
  if (event->second.coin > kMaxEventStageCoins) {
    engine::log("saveData: event stage %d declares %d coins, keeping %d", stageId, event->second.coin,
                kMaxEventStageCoins);
    return kMaxEventStageCoins;
  }
  return event->second.coin;
}

GroupRows stageEventRows(const GameManager& m) {
  GroupRows group{UserDataType::kUserStageEvent, UserStageEventDAO::getInstance(), {"stageId", "isClear", "coin"}, {}};
  for (const auto& entry : m.userStageEvents) {
    const UserStageEvent& s = entry.second;
    // Unlike normal stages, the count is looked up for each stage, so the length of the text
    // follows the current master data.
    group.rows.push_back({s.stageId, s.isClear, CoinText::format(s.coins, eventStageCoinCount(m, s.stageId))});
  }
  return group;
}

// Names and values are two parallel lists of 23 entries, so a new field must go in at the same
// place in both, and into statusFromRow for reading. The id is the constant 0, so each save
// replaces the same single row. The stage type is stored as "event" or "normal", the words the
// loader compares with.
GroupRows statusRows(const GameManager& m) {
  const UserStatus& s = m.userStatus;
  return GroupRows{UserDataType::kUserStatus,
                   UserStatusDAO::getInstance(),
                   {"id",
                    "coin",
                    "characterId",
                    "currentStageSelectType",
                    "currentStageSelectPage",
                    "lastShareDate",
                    "lastWatchVideoAdDate",
                    "tutorialStep",
                    "settingBgm",
                    "settingNotification",
                    "settingSe",
                    "foxInitialization",
                    "versionNumber",
                    "interstitialAdCountResultToStageSelect",
                    "interstitialAdCountRetry",
                    "interstitialAdCountCharacterSelectToStageSelect",
                    "interstitialAdCountLaunch",
                    "interstitialAdCountResultPopup",
                    "canShowInterstitialAd",
                    "gachaPlayCount",
                    "twitterShareCount",
                    "facebookShareCount",
                    "hasInitializedUserCoin"},
                   {{0,
                     s.coin,
                     s.characterId,
                     s.currentStageSelectType == StageType::kEvent ? "event" : "normal",
                     s.currentStageSelectPage,
                     s.lastShareDate,
                     s.lastWatchVideoAdDate,
                     s.tutorialStep,
                     s.settingBgm,
                     s.settingNotification,
                     s.settingSe,
                     s.foxInitialization,
                     s.versionNumber,
                     s.interstitialAdCountResultToStageSelect,
                     s.interstitialAdCountRetry,
                     s.interstitialAdCountCharacterSelectToStageSelect,
                     s.interstitialAdCountLaunch,
                     s.interstitialAdCountResultPopup,
                     s.canShowInterstitialAd,
                     s.gachaPlayCount,
                     s.twitterShareCount,
                     s.facebookShareCount,
                     s.hasInitializedUserCoin}}};
}

GroupRows groupRows(const GameManager& m, UserDataType type) {
  switch (type) {
    case UserDataType::kUserArea:
      return areaRows(m);
    case UserDataType::kUserCharacter:
      return characterRows(m);
    case UserDataType::kUserReview:
      return reviewRows(m);
    case UserDataType::kUserSCode:
      return sCodeRows(m);
    case UserDataType::kUserStage:
      return stageRows(m);
    case UserDataType::kUserStageEvent:
      return stageEventRows(m);
    // Leaves the switch for the return at the end, so every path returns a group. Without a
    // default label, compilers can warn when a new enum value has no case.
    case UserDataType::kUserStatus:
      break;
  }
  return statusRows(m);
}

// Collects all rows before the transaction begins, so no time is spent on formatting while it is
// open. Groups come out in the numeric order of UserDataType.
std::vector<GroupRows> dirtyGroups(const GameManager& m) {
  std::vector<GroupRows> groups;
  for (int type = 0; type <= 6; ++type) {
    const auto userDataType = static_cast<UserDataType>(type);
    if (m.isDirty(userDataType)) groups.push_back(groupRows(m, userDataType));
  }
  return groups;
}

// Writes every row; the SQLite code of the first failure, else SQLITE_OK.
int writeGroups(DatabaseTransaction* tx, const std::vector<GroupRows>& groups) {
  for (const GroupRows& group : groups) {
    for (const ValueRow& row : group.rows) {
      // Rows are replaced one at a time and none are deleted here, so a record removed from a map
      // in memory keeps its row in the table.
      const int code = tx->replace(*group.table, group.names, row);
      // SQLITE_DONE is what a statement returns when it has run to its end, so it is a success
      // like SQLITE_OK.
      if (code != SQLITE_OK && code != SQLITE_DONE) {
        engine::log("saveData: writing %s failed (%d), nothing of this save is kept",
                    group.table->getTableName().c_str(), code);
        // Returns without undoing anything; the rollback is left to save, which owns the
        // transaction.
        return code;
      }
    }
  }
  return SQLITE_OK;
}

}  // namespace

bool UserProgressSaver::save(GameManager* m) {
  const std::vector<GroupRows> groups = dirtyGroups(*m);
  // With nothing changed, the database is not opened at all, and the call counts as a success.
  if (groups.empty()) return true;
  // One path serves all groups, since a single transaction covers one connection. It is taken from
  // the status table, so the other user tables must live in the same database.
  DatabaseTransaction tx(UserStatusDAO::getInstance()->getDBPath());
  int code = tx.begin();
  // Each step runs only if the one before it succeeded, and code keeps the first failure for the
  // log below.
  if (code == SQLITE_OK) code = writeGroups(&tx, groups);
  if (code == SQLITE_OK) {
    code = tx.commit();
  } else {
    tx.rollback();
  }
  if (code != SQLITE_OK) {
    engine::log("saveData: the save failed (%d); the changed records stay marked for the next save", code);
    return false;
  }
  // Must stay after the commit. Clearing a flag earlier would lose the change if the commit
  // failed, because the next save would skip that group.
  for (const GroupRows& group : groups) m->userDataUpdateFlags[group.type] = false;
  return true;
}
