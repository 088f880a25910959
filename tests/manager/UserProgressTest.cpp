/*
 * Checks how progress travels between GameManager and the seven user tables. A test inserts raw
 * rows through the DAOs or sets fields of the model, runs initialize or saveData, and then looks
 * at the other side through rowsOf or a reloaded model. The dirty flag of each record group ties
 * the steps together: a changed group must be marked before saveData writes it, a committed save
 * clears the flag, and a failed save leaves it set so that the next one writes the same changes.
 */
#include <fstream>

#include "Database/DatabaseConnection.h"
#include "Database/SqlCipher.h"
#include "Database/TableDAO.h"
#include "ModelTestFixture.h"
#include "Native/CommonNativeBridge.h"
#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"

namespace {

using UserProgressTest = ModelTest;

const kTable kUserTables[] = {kTable::user_area,  kTable::user_character,   kTable::user_review, kTable::user_s_code,
                              kTable::user_stage, kTable::user_stage_event, kTable::user_status};

// Reads the table through its DAO and not through the model, so a test sees the stored texts
// before any conversion.
DBRows rowsOf(kTable table) { return tableDAOOf(table)->getAllData(); }

void setAllDirty() {
  for (int type = 0; type <= 6; ++type) GameManager::getInstance()->setDirty(static_cast<UserDataType>(type));
}

// A fresh model loaded from what is on disk now.
GameManager& reload() {
  // Dropping the instance first forces initialize to read the database again; otherwise the values
  // still in memory would hide a field that was never saved. Use the returned reference
  // afterwards, not one taken before the call.
  GameManager::resetInstance();
  GameManager::getInstance()->initialize();
  return *GameManager::getInstance();
}

TEST_F(UserProgressTest, FreshInstallLoadsDefaultsAndWritesNothing) {
  // The app version comes from a host method. It is removed again before the version is checked,
  // which shows that initialize keeps the value and getAppVersion does not need the host later.
  auto& host = NativeExt::HostMethodTable::getInstance();
  host.add(NativeExt::HostMethods::kGetVerString,
           [](const NativeExt::HostArgs&) { return NativeExt::HostValue("1.4.0"); });
  model().initialize();
  host.remove(NativeExt::HostMethods::kGetVerString);
  EXPECT_EQ(model().getAppVersion(), "1.4.0");
  GameManager& m = model();
  ASSERT_EQ(m.userAreas.size(), 1u);
  EXPECT_TRUE(m.userAreas.at(1).isOpened);
  ASSERT_EQ(m.userCharacters.size(), 1u);
  EXPECT_TRUE(m.userCharacters.at(1).hasCharacter);
  EXPECT_EQ(m.userCharacters.at(1).count, 1);
  EXPECT_EQ(m.userReview.id, 1);
  EXPECT_EQ(m.userReview.lastReviewVersion, "0");
  EXPECT_FALSE(m.userReview.canShowPopup || m.userReview.hasShownInitialPopup || m.userReview.neverShowPopupAgain ||
               m.userReview.moveToReviewUrl || m.userReview.canGetReviewIncentive);
  EXPECT_TRUE(m.userSCodes.empty());
  EXPECT_TRUE(m.userStages.empty());
  EXPECT_TRUE(m.userStageEvents.empty());

  const UserStatus& s = m.userStatus;
  EXPECT_EQ(s.coin, 0);
  EXPECT_EQ(s.characterId, 1);
  EXPECT_EQ(s.currentStageSelectType, StageType::kNormal);
  EXPECT_EQ(s.tutorialStep, 0);
  EXPECT_TRUE(s.settingBgm && s.settingNotification && s.settingSe);
  EXPECT_FALSE(s.foxInitialization || s.canShowInterstitialAd || s.hasInitializedUserCoin);
  EXPECT_EQ(s.lastShareDate + s.lastWatchVideoAdDate + s.versionNumber + s.gachaPlayCount, 0);

  // A group without an entry in the flag map could also read as not dirty, so the entry itself is
  // checked first.
  for (int type = 0; type <= 6; ++type) {
    ASSERT_EQ(m.userDataUpdateFlags.count(static_cast<UserDataType>(type)), 1u);
    EXPECT_FALSE(m.isDirty(static_cast<UserDataType>(type)));
  }
  EXPECT_TRUE(m.getHasFinishedInitialization());

  // The model already holds the default area and character, but no group is dirty, so all seven
  // tables must stay empty.
  model().saveData();
  for (kTable table : kUserTables) EXPECT_TRUE(rowsOf(table).empty()) << tableNameOf(table);

  model().setDirty(UserDataType::kUserArea);
  model().saveData();
  EXPECT_EQ(rowsOf(kTable::user_area).size(), 1u);
  EXPECT_TRUE(rowsOf(kTable::user_status).empty()) << "only the dirty group is written";
}

TEST_F(UserProgressTest, EveryFieldSurvivesASaveAndALoad) {
  model().initialize();
  GameManager& m = model();
  // Area 1 is not set here: it comes from the defaults loaded by initialize and has to be saved
  // along with the added area 2.
  m.userAreas[2] = UserArea{2, false};
  m.userCharacters[4] = UserCharacter{4, true, 12};
  // The quote and the SQL in the version text must be stored as plain data; if they ended the
  // statement early, the text or the status table would be lost.
  m.userReview = UserReview{1, "1.2'); DROP TABLE user_status; --", true, false, true, false, true};
  m.userSCodes[31] = UserSCode{31, true};
  m.userSCodes[32] = UserSCode{32, false};
  // Coin 2 is left out on purpose. A normal stage is saved with three coins, so the gap is written
  // as 0 and comes back as an explicit false.
  m.userStages[5] = UserStage{5, true, {{1, true}, {3, true}}};
  // The values follow the declaration order of UserStatus. The counters and dates all differ, so
  // two columns swapped in the save or the load show up as a wrong number.
  m.userStatus = UserStatus{0,     1234,       4,          StageType::kEvent,
                            2,     1700000000, 1700000300, 4,
                            false, true,       false,      true,
                            17,    1,          2,          3,
                            4,     5,          true,       6,
                            7,     8,          true};
  setAllDirty();
  m.saveData();
  for (int type = 0; type <= 6; ++type) EXPECT_FALSE(m.isDirty(static_cast<UserDataType>(type)));

  const GameManager& r = reload();
  EXPECT_FALSE(r.userAreas.at(2).isOpened);
  EXPECT_TRUE(r.userAreas.at(1).isOpened);
  EXPECT_EQ(r.userCharacters.at(4).count, 12);
  EXPECT_EQ(r.userReview.lastReviewVersion, "1.2'); DROP TABLE user_status; --");
  EXPECT_TRUE(r.userReview.canShowPopup && r.userReview.neverShowPopupAgain && r.userReview.canGetReviewIncentive);
  EXPECT_FALSE(r.userReview.hasShownInitialPopup || r.userReview.moveToReviewUrl);
  EXPECT_TRUE(r.userSCodes.at(31).hasIncentive);
  EXPECT_FALSE(r.userSCodes.at(32).hasIncentive);
  EXPECT_EQ(r.userStages.at(5).coins, (CoinFlags{{1, true}, {2, false}, {3, true}}));

  const UserStatus& s = r.userStatus;
  EXPECT_EQ(s.coin, 1234);
  EXPECT_EQ(s.characterId, 4);
  EXPECT_EQ(s.currentStageSelectType, StageType::kEvent);
  EXPECT_EQ(s.currentStageSelectPage, 2);
  EXPECT_EQ(s.lastShareDate, 1700000000);
  EXPECT_EQ(s.lastWatchVideoAdDate, 1700000300);
  EXPECT_EQ(s.tutorialStep, 4);
  EXPECT_FALSE(s.settingBgm);
  EXPECT_TRUE(s.settingNotification);
  EXPECT_FALSE(s.settingSe);
  EXPECT_TRUE(s.foxInitialization);
  EXPECT_EQ(s.versionNumber, 17);
  EXPECT_EQ(s.interstitialAdCountResultToStageSelect, 1);
  EXPECT_EQ(s.interstitialAdCountRetry, 2);
  EXPECT_EQ(s.interstitialAdCountCharacterSelectToStageSelect, 3);
  EXPECT_EQ(s.interstitialAdCountLaunch, 4);
  EXPECT_EQ(s.interstitialAdCountResultPopup, 5);
  EXPECT_TRUE(s.canShowInterstitialAd);
  EXPECT_EQ(s.gachaPlayCount, 6);
  EXPECT_EQ(s.twitterShareCount, 7);
  EXPECT_EQ(s.facebookShareCount, 8);
  EXPECT_TRUE(s.hasInitializedUserCoin);

  const DBRows status = rowsOf(kTable::user_status);
  ASSERT_EQ(status.size(), 1u);
  // The status is a single row with id 0, and the stage select type is stored as a word, not as
  // the number of the enum.
  EXPECT_EQ(status[0].at("id"), "0");
  EXPECT_EQ(status[0].at("currentStageSelectType"), "event");
}

// One coin text taken through a load and a save. The load keeps as many coins as the text has
// pieces, while the save writes as many as the stage has, so the text may change on the way.
struct CoinCase {
  const char* name;
  const char* stored;
  CoinFlags loaded;
  const char* savedNormal;  // three coins
  const char* savedEvent;   // an event stage with five coins
};

class CoinTextTest : public ModelTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinTextTest, RoundTrip) {
  const CoinCase& c = GetParam();
  // The rows go in before initialize so that the load meets the raw text, including forms that a
  // save would not write.
  ASSERT_EQ(UserStageDAO::getInstance()->insertByValues({"stageId", "isClear", "coin"}, {3, 1, c.stored}), SQLITE_OK);
  ASSERT_EQ(UserStageEventDAO::getInstance()->insertByValues({"stageId", "isClear", "coin"}, {6, 0, c.stored}),
            SQLITE_OK);
  model().initialize();
  EXPECT_EQ(model().userStages.at(3).coins, c.loaded);
  EXPECT_TRUE(model().userStages.at(3).isClear);
  EXPECT_EQ(model().userStageEvents.at(6).coins, c.loaded);

  // The load needed no master data, but the save takes the number of coins from here: with 5, the
  // loaded text "1,0,1" is written back as "1,0,1,0,0".
  model().stageEvents[6] = StageEvent{6, "event", 5, "", "", "", ""};
  model().setDirty(UserDataType::kUserStage);
  model().setDirty(UserDataType::kUserStageEvent);
  model().saveData();
  EXPECT_EQ(rowsOf(kTable::user_stage).at(0).at("coin"), c.savedNormal);
  EXPECT_EQ(rowsOf(kTable::user_stage_event).at(0).at("coin"), c.savedEvent);
}

// Only a piece that is exactly "1" sets a coin: in "yes,1, 1" the third piece begins with a space
// and counts as false. Seven pieces load as seven coins and are cut to three or five by the save.
INSTANTIATE_TEST_SUITE_P(
    Texts, CoinTextTest,
    ::testing::Values(CoinCase{"OneZeroOne", "1,0,1", {{1, true}, {2, false}, {3, true}}, "1,0,1", "1,0,1,0,0"},
                      CoinCase{"SinglePiece", "1", {{1, true}}, "1,0,0", "1,0,0,0,0"},
                      CoinCase{"Empty", "", {{1, false}}, "0,0,0", "0,0,0,0,0"},
                      CoinCase{"EmptyPieces", ",,1", {{1, false}, {2, false}, {3, true}}, "0,0,1", "0,0,1,0,0"},
                      CoinCase{"OtherTexts", "yes,1, 1", {{1, false}, {2, true}, {3, false}}, "0,1,0", "0,1,0,0,0"},
                      CoinCase{"SevenPieces",
                               "1,1,1,1,1,1,1",
                               {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}},
                               "1,1,1",
                               "1,1,1,1,1"}),
    [](const ::testing::TestParamInfo<CoinCase>& info) { return std::string(info.param.name); });

// Stage 1 has no master entry and stage 2 has a negative count, so both save an empty text. The
// count of two billion for stage 3 must be limited before the text is built, as one save would
// otherwise need gigabytes.
TEST_F(UserProgressTest, EventStageCoinTextFollowsTheMasterCoinCount) {
  model().stageEvents[2] = StageEvent{2, "negative", -4, "", "", "", ""};
  model().stageEvents[3] = StageEvent{3, "absurd", 2000000000, "", "", "", ""};
  for (int id = 1; id <= 3; ++id) model().userStageEvents[id] = UserStageEvent{id, true, {{1, true}}};
  model().setDirty(UserDataType::kUserStageEvent);
  model().saveData();
  const DBRows rows = rowsOf(kTable::user_stage_event);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("coin"), "") << "unknown event stage";
  EXPECT_EQ(rows[1].at("coin"), "");
  EXPECT_EQ(rows[2].at("coin").substr(0, 4), "1,0,");
  EXPECT_LT(rows[2].at("coin").size(), 4096u) << "a broken master count must not blow up the save";
}

// Only the exact word "normal" selects the normal type, so "Normal" loads as event and is saved
// back as "event". Steps outside the known range, here 9 and -1, both load as 5.
TEST_F(UserProgressTest, StageSelectTypeAndTutorialStepConversions) {
  struct Case {
    const char* type;
    int step;
    StageType loadedType;
    int loadedStep;
    const char* savedType;
  } cases[] = {
      {"normal", 3, StageType::kNormal, 3, "normal"},
      {"event", 9, StageType::kEvent, 5, "event"},
      {"Normal", -1, StageType::kEvent, 5, "event"},
      {"", 0, StageType::kEvent, 0, "event"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Replacing row 0 gives every case the same single row, whatever the case before it saved.
    ASSERT_EQ(UserStatusDAO::getInstance()->replaceByValues({"id", "currentStageSelectType", "tutorialStep"},
                                                            {0, c.type, c.step}),
              SQLITE_OK);
    GameManager& m = reload();
    EXPECT_EQ(m.userStatus.currentStageSelectType, c.loadedType);
    EXPECT_EQ(m.userStatus.tutorialStep, c.loadedStep);
    m.setDirty(UserDataType::kUserStatus);
    m.saveData();
    EXPECT_EQ(rowsOf(kTable::user_status).at(0).at("currentStageSelectType"), c.savedType);
  }
}

// Numbers are read from the start of the text as far as they go: "12 copies" gives 12, "-3x" gives
// -3 and "plenty" gives 0. A flag written as a word, even "true", loads as false.
TEST_F(UserProgressTest, NonNumericTextsLoadAsZeroAndFalse) {
  ASSERT_EQ(UserCharacterDAO::getInstance()->insertByValues({"id", "hasCharacter", "count"}, {2, "yes", "12 copies"}),
            SQLITE_OK);
  ASSERT_EQ(UserStatusDAO::getInstance()->replaceByValues({"id", "coin", "characterId", "settingBgm"},
                                                          {0, "plenty", "-3x", "true"}),
            SQLITE_OK);
  model().initialize();
  EXPECT_FALSE(model().userCharacters.at(2).hasCharacter);
  EXPECT_EQ(model().userCharacters.at(2).count, 12);
  EXPECT_EQ(model().userStatus.coin, 0);
  EXPECT_EQ(model().userStatus.characterId, -3);
  EXPECT_FALSE(model().userStatus.settingBgm);
}

// Rebuilds the status table with only id and coin. Because a row exists, the fresh install
// defaults do not apply: characterId loads as 0 and not 1, settingSe as false, and the type as
// event because the text is not "normal".
TEST_F(UserProgressTest, MissingColumnsLoadAsEmptyText) {
  sqlite3* db = nullptr;
  ASSERT_EQ(DatabaseConnection::open(UserStatusDAO::getInstance()->getDBPath(), &db), SQLITE_OK);
  EXPECT_EQ(DatabaseConnection::execute(db, "DROP TABLE user_status;"), SQLITE_OK);
  EXPECT_EQ(DatabaseConnection::execute(db,
                                        "CREATE TABLE user_status (id INTEGER PRIMARY KEY NOT NULL, coin "
                                        "INTEGER NOT NULL DEFAULT 0);"),
            SQLITE_OK);
  EXPECT_EQ(DatabaseConnection::execute(db, "INSERT INTO user_status VALUES (0, 70);"), SQLITE_OK);
  DatabaseConnection::close(db);

  model().initialize();
  EXPECT_EQ(model().userStatus.coin, 70);
  EXPECT_EQ(model().userStatus.characterId, 0);
  EXPECT_FALSE(model().userStatus.settingSe);
  EXPECT_EQ(model().userStatus.currentStageSelectType, StageType::kEvent);
}

TEST_F(UserProgressTest, FailedWriteKeepsEveryChangeForTheNextSave) {
  model().initialize();
  // This first save puts an uncleared stage on disk, the state that the failed save further down
  // has to leave in place.
  model().userStages[1] = UserStage{1, false, {}};
  model().setDirty(UserDataType::kUserStage);
  model().saveData();

  // A clear and the coins it paid are saved together. The status table is gone, so its write
  // fails after the stage row went in: the stage row must be rolled back with it.
  model().userStages[1] = UserStage{1, true, {{1, true}}};
  model().userStatus.coin = 80;
  model().setDirty(UserDataType::kUserStage);
  model().setDirty(UserDataType::kUserStatus);
  ASSERT_EQ(UserStatusDAO::getInstance()->dropTable(), 0);
  testing_support::LogCapture log;
  model().saveData();
  EXPECT_TRUE(log.contains("saveData: the save failed"));
  EXPECT_TRUE(model().isDirty(UserDataType::kUserStage));
  EXPECT_TRUE(model().isDirty(UserDataType::kUserStatus));
  const DBRows stages = rowsOf(kTable::user_stage);
  ASSERT_EQ(stages.size(), 1u);
  EXPECT_EQ(stages[0].at("isClear"), "0") << "the previous save stays whole";
  EXPECT_EQ(stages[0].at("coin"), "0,0,0");

  // Nothing is marked again after the table is back. The flags kept by the failed save are what
  // makes this call write both the stage and the status.
  ASSERT_EQ(UserStatusDAO::getInstance()->createTable(), 0);
  model().saveData();
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStage));
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStatus));
  EXPECT_EQ(rowsOf(kTable::user_status).at(0).at("coin"), "80");
  EXPECT_EQ(rowsOf(kTable::user_stage).at(0).at("isClear"), "1");
  EXPECT_EQ(rowsOf(kTable::user_stage).at(0).at("coin"), "1,0,0");
}

// A failed save during play shows one box; closing it tries again, and a success needs no box.
TEST_F(UserProgressTest, FailedSaveTellsThePlayerAndClosingTheBoxTriesAgain) {
  // Stands in for the host's message box and collects the texts. The handler refers to the local
  // vector, so it must not stay registered after this test.
  auto& host = NativeExt::HostMethodTable::getInstance();
  std::vector<std::string> boxes;
  host.add(NativeExt::HostMethods::kShowMsg, [&boxes](const NativeExt::HostArgs& args) {
    boxes.push_back(args.at(0).asString());
    return NativeExt::HostValue();
  });
  model().initialize();
  model().userStatus.coin = 80;
  model().setDirty(UserDataType::kUserStatus);
  ASSERT_EQ(UserStatusDAO::getInstance()->dropTable(), 0);
  // The second save fails as well, but the first box has not been closed yet, so no other may
  // open.
  model().saveData();
  model().saveData();
  ASSERT_EQ(boxes.size(), 1u) << "one box at a time";
  EXPECT_NE(boxes[0].find("保存できませんでした"), std::string::npos);

  ASSERT_EQ(UserStatusDAO::getInstance()->createTable(), 0);
  // Reports the box as closed, which starts the next save by itself; the table had to be restored
  // first for it to succeed. No saveData call follows here, so the cleared flag and the stored 80
  // come from this callback.
  NativeExt::CommonNativeBridge::cbReview(0);
  host.remove(NativeExt::HostMethods::kShowMsg);
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStatus));
  EXPECT_EQ(rowsOf(kTable::user_status).at(0).at("coin"), "80");
  EXPECT_EQ(boxes.size(), 1u);
}

// A save file that cannot be opened may still be of use to the player. The model starts with
// defaults, and a later save must fail, keep its flag and leave every byte of the file as it was.
TEST_F(UserProgressTest, SaveThatCouldNotBeReadIsNotOverwritten) {
  // The stream below is a temporary, so the 4096 bytes are flushed and the file is closed before
  // the model tries to open it.
  const std::string path = UserStatusDAO::getInstance()->getDBPath();
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, 'x'); }
  testing_support::LogCapture log;
  model().initialize();
  EXPECT_TRUE(log.contains("the database cannot be opened"));
  EXPECT_EQ(model().userStatus.characterId, 1) << "defaults";

  model().userStatus.coin = 10;
  model().setDirty(UserDataType::kUserStatus);
  model().saveData();
  EXPECT_TRUE(model().isDirty(UserDataType::kUserStatus));
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), std::string(4096, 'x'));
}

}  // namespace
