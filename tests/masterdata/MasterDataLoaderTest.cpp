/*
 * Imports a game-master document through ParseCenter, lets MasterDataLoader read it into the
 * GameManager singleton and compares the model with the sample's rows. load() keeps the two steps
 * in the order they need: importDocument stores the tables, initData reads them back. Tests change
 * the sample DocumentText before that call, and preset model members when they check what a load
 * leaves alone. The model is one shared instance, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "Database/DatabaseSetup.h"
#include "DocumentText.h"
#include "Manager/GameManager.h"
#include "MasterData/MasterDataLoader.h"
#include "MasterData/ParseCenter.h"
#include "TestSupport.h"

using masterdata_test::DocumentText;
using masterdata_test::sampleGameMaster;
using Kind = ParseCenter::kMasterType;

namespace {

// A fresh model on a fresh database; the app is version 1.0.0.
class MasterDataLoaderTest : public ::testing::Test {
 protected:
  // The reset comes first so that the version lands on the new instance. A failed ASSERT here also
  // keeps the test body from running, so no test works on a database that did not open.
  void SetUp() override {
    GameManager::resetInstance();
    ASSERT_TRUE(DatabaseSetup::initSqlite());
    model().setAppVersion("1.0.0");
  }
  void TearDown() override { GameManager::resetInstance(); }

  static GameManager& model() { return *GameManager::getInstance(); }
  static void load(const DocumentText& document) {
    ParseCenter::importDocument(Kind::kGameMaster, document.json());
    MasterDataLoader::initData();
  }

  // A member of the fixture, so the directory exists before SetUp opens the database and goes away
  // only after TearDown has reset the model.
  testing_support::TempWritableDir dir;
};

TEST_F(MasterDataLoaderTest, TheTablesFillTheModel) {
  load(sampleGameMaster());
  GameManager& m = model();
  EXPECT_EQ(m.gameMaster.requiredStageClearCountForNextArea, 6);
  EXPECT_FLOAT_EQ(m.gameMaster.drawingLineWidth, 18.5f);
  EXPECT_FLOAT_EQ(m.gameMaster.drawingLineRestitution, 0.25f);
  EXPECT_TRUE(m.gameMaster.visibleCollision);
  EXPECT_FALSE(m.gameMaster.visibleWindArea);
  EXPECT_EQ(m.gameMaster.shareTextCharacterSelect, "相棒");
  EXPECT_EQ(m.gameMaster.reviewIncentiveCoin, 50);
  ASSERT_EQ(m.areas.size(), 3u);
  EXPECT_EQ(m.areas[2].incentiveCoin, 50);
  EXPECT_EQ(m.bannerImage, "iVBORw0KGgo=");
  EXPECT_EQ(m.gachaCoin, 100);
  EXPECT_EQ(m.gachaEvent.name, "ほし祭り");
  EXPECT_EQ(m.gachaEvent.characterId, 2);
  // Characters are looked up by id, not by position, so characters[3] is valid with three entries.
  // The size is checked before the lookups because operator[] of a map adds a missing key.
  ASSERT_EQ(m.characters.size(), 3u);
  EXPECT_EQ(m.characters[1].rarity, 0);
  EXPECT_EQ(m.characters[2].rarity, 1);
  EXPECT_EQ(m.characters[2].bgm, "bgm_star");
  EXPECT_TRUE(m.characters[2].effect);
  EXPECT_TRUE(m.characters[2].hideCharacterSelect);
  EXPECT_EQ(m.characters[3].displayOrder, 3);
  // Two rows share count 5: the later one stays.
  EXPECT_EQ(m.gachaTitles, (std::map<int, std::string>{{1, "はじめて"}, {5, "あいぼう"}}));
  EXPECT_EQ(m.localPushes[1].seconds, 86400);
  EXPECT_FLOAT_EQ(m.parameterNumbers["icon_ad_x_game"], 860.5f);
  EXPECT_EQ(m.sCodes[1].incentiveType, 0);
  EXPECT_EQ(m.sCodes[2].incentiveType, 1);
  EXPECT_EQ(m.sCodes[2].incentiveDetail, 300);
  EXPECT_EQ(m.sCodes[2].endDate, "2030-12-31 23:59:59");
  EXPECT_EQ(m.stages.size(), 2u);
  EXPECT_EQ(m.stageEvents[1].coin, 5);
  EXPECT_EQ(m.stageEvents[1].name, "ゆき");
  EXPECT_EQ(m.words["review_title"], "レビュー\nしてね");
  EXPECT_EQ(m.words.count("banner_url"), 1u);
  EXPECT_TRUE(m.tileds.empty()) << "maps are read on demand";
}

// Each lot is one entry: weights become repetitions, and characters this app version does
// not offer add nothing. An unknown character counts as offered.
TEST_F(MasterDataLoaderTest, GachaListsFollowTheWeightsAndTheAppVersion) {
  DocumentText d = sampleGameMaster();
  // Character 99 has no row in the sample. Its weight of 1 adds one lot, and the 0 in the last
  // column keeps it out of the tutorial list.
  d.tables["gacha_probability"].rows.push_back({"4", "99", "1", "0"});
  load(d);
  EXPECT_EQ(model().gachaLots, (std::vector<int>{1, 1, 1, 2, 99}));
  EXPECT_EQ(model().tutorialGachaLots, (std::vector<int>{2, 2}));
}

TEST_F(MasterDataLoaderTest, AWeightBeyondTheListBoundIsLeftOut) {
  DocumentText d = sampleGameMaster();
  // The third column gives the repetitions in gachaLots, the fourth those in tutorialGachaLots.
  // The lists are bounded apart: character 1 loses its 2000000000 entries in the first but keeps
  // its single tutorial lot, and the row after it is still read.
  d.tables["gacha_probability"].rows = {{"1", "1", "2000000000", "1"}, {"2", "2", "2", "0"}};
  testing_support::LogCapture log;
  load(d);
  EXPECT_EQ(model().gachaLots, (std::vector<int>{2, 2}));
  EXPECT_EQ(model().tutorialGachaLots, (std::vector<int>{1}));
  EXPECT_TRUE(log.contains("lots of character 1 left out"));
}

TEST_F(MasterDataLoaderTest, EmptyFirstRowTablesLeaveTheirMembers) {
  DocumentText d = sampleGameMaster();
  for (const char* table : {"game_master", "banner_image", "gacha", "gacha_event"}) d.tables[table].rows.clear();
  // The markers are set after the reset in SetUp and before the load, so a write by the loader
  // would replace them. gameMaster gets no marker; its zeros show that nothing was filled in.
  model().bannerImage = "kept";
  model().gachaCoin = 7;
  model().gachaEvent.title = "kept";
  load(d);
  EXPECT_EQ(model().bannerImage, "kept");
  EXPECT_EQ(model().gachaCoin, 7);
  EXPECT_EQ(model().gachaEvent.title, "kept");
  EXPECT_EQ(model().gameMaster.requiredStageClearCountForNextArea, 0);
  EXPECT_FLOAT_EQ(model().gameMaster.gameSpeed, 0.0f);
}

// A fresh install gets the price of one draw, once: the flag is saved with the coins.
TEST_F(MasterDataLoaderTest, StartingCoinsAreGrantedOnce) {
  // The steps of load() are spelled out because initialize() has to run between them, and the
  // coins must be read before initData adds the grant.
  ParseCenter::importDocument(Kind::kGameMaster, sampleGameMaster().json());
  model().initialize();
  const int freshCoins = model().userStatus.coin;
  MasterDataLoader::initData();
  EXPECT_EQ(model().userStatus.coin, freshCoins + 100);
  EXPECT_TRUE(model().userStatus.hasInitializedUserCoin);
  EXPECT_TRUE(model().isDirty(UserDataType::kUserStatus));
  model().saveData();

  // Dropping the instance loses whatever was not saved, so coins and flag now come from saveData()
  // above. Without the saved flag, initData would add another 100 and mark the status dirty. The
  // master tables are still in the database and need no second import.
  GameManager::resetInstance();
  model().initialize();
  MasterDataLoader::initData();
  EXPECT_EQ(model().userStatus.coin, freshCoins + 100);
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStatus));
}

}  // namespace
