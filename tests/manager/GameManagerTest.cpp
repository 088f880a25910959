/*
 * Checks how the shared game model loads and keeps data: stage maps from the tables, the settings
 * document, ad rewards and the layout files. Tests reach the model through model(), put rows into
 * the tables or files into the temporary directory, and compare what the model returns. The cache
 * tests share one order: fill the source, read, change the source, read again. The second read
 * must still give the old content, since only an explicit reread may replace it.
 */
#include "Manager/GameManager.h"
#include "base/Ref.h"
#include "layout/LayoutReader.h"
#include "scene/Node.h"

#include "Database/SqlCipher.h"
#include "Database/TableDAO.h"
#include "ModelTestFixture.h"
#include "base/FileUtils.h"

namespace {

using GameManagerTest = ModelTest;

TEST_F(GameManagerTest, TutorialStepOutsideZeroToFiveMeansFinished) {
  // Values outside the range are not clamped to the nearest end: -1 gives 5, the finished step,
  // and not 0.
  const std::pair<int, int> cases[] = {{-1, 5}, {0, 0}, {3, 3}, {5, 5}, {6, 5}, {9, 5}};
  for (const auto& c : cases) EXPECT_EQ(GameManager::getTutorialStep(c.first), c.second) << c.first;
}

TEST_F(GameManagerTest, TileMapIsReadOncePerStageFromTheTableOfItsType) {
  // Both tables hold a row with id 7, so the stage type alone decides which text comes back.
  ASSERT_EQ(TiledEventDAO::getInstance()->insertByValues({"id", "tmx"}, {7, "<map event/>"}), SQLITE_OK);
  ASSERT_EQ(TiledDAO::getInstance()->insertByValues({"id", "tmx"}, {7, "<map normal/>"}), SQLITE_OK);

  model().setCurrentStage(CurrentStage{StageType::kEvent, 7});
  EXPECT_EQ(model().getCurrentStageTmx(), "<map event/>");
  // Changes the row behind the cache; a second read that went to the table would return the new
  // text.
  ASSERT_EQ(TiledEventDAO::getInstance()->updateByValues({{"tmx", "<changed/>"}}, {{"id", 7}}), SQLITE_OK);
  EXPECT_EQ(model().getCurrentStageTmx(), "<map event/>") << "served from the cache";
  EXPECT_EQ(model().tiledEvents.at(7).id, 7);

  model().setCurrentStage(CurrentStage{StageType::kNormal, 7});
  EXPECT_EQ(model().getCurrentStageTmx(), "<map normal/>");

  // No row has id 8. The text is empty and a default entry with id 0 is stored under key 8, so
  // finding the key does not prove that the stage has a map; the entry's id does.
  model().setCurrentStage(CurrentStage{StageType::kNormal, 8});
  EXPECT_EQ(model().getCurrentStageTmx(), "");
  ASSERT_EQ(model().tileds.count(8), 1u) << "a missing row is cached too";
  EXPECT_EQ(model().tileds.at(8).id, 0);
}

// One settings document with the speed and collision switch expected from it, and whether reading
// those two logs an error.
struct SettingCase {
  const char* name;
  const char* document;  // nullptr: no settings file
  float speed;
  bool collisionVisible;
  bool logsError;
};

class SettingDocumentTest : public ModelTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingDocumentTest, SpeedAndCollisionSwitch) {
  const SettingCase& c = GetParam();
  // Master values that differ from the fallbacks for an incomplete document, 6.0 and false, so
  // each result shows where it came from.
  model().gameMaster.gameSpeed = 1.5f;
  model().gameMaster.visibleCollision = true;
  if (c.document != nullptr) {
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(c.document, dir.path() + "setting.json"));
  }
  model().loadSettingData();
  EXPECT_EQ(model().getSettingData(), c.document ? c.document : "");
  // Capturing starts after the load, so logsError covers only what the two getters log.
  testing_support::LogCapture log;
  EXPECT_FLOAT_EQ(model().getSpeed(), c.speed);
  EXPECT_EQ(model().isCollisionVisible(), c.collisionVisible);
  EXPECT_EQ(log.contains("err: "), c.logsError);
}

// Once a document exists the master values no longer count: {"speed": 2} hides collisions although
// the master shows them, and a missing or non-numeric speed gives 6.0. The number 1 turns
// collision on, while 0 and true do not. Valid JSON of the wrong shape falls back silently; text
// that does not parse is logged as well.
INSTANTIATE_TEST_SUITE_P(
    Documents, SettingDocumentTest,
    ::testing::Values(
        SettingCase{"NoDocument", nullptr, 1.5f, true, false},  // the master values
        SettingCase{"SpeedTwo", R"({"speed": 2})", 2.0f, false, false},
        SettingCase{"SpeedAndCollision", R"({"speed": 0.25, "visible": {"collision": 1}})", 0.25f, true, false},
        SettingCase{"EmptyObject", "{}", 6.0f, false, false},
        SettingCase{"SpeedNotANumber", R"({"speed": "fast", "visible": {"collision": 0}})", 6.0f, false, false},
        SettingCase{"VisibleNotAnObject", R"({"visible": 1})", 6.0f, false, false},
        SettingCase{"CollisionTrue", R"({"visible": {"collision": true}})", 6.0f, false, false},
        SettingCase{"RootArray", "[1, 2]", 6.0f, false, false},
        SettingCase{"Truncated", "{\"speed\": ", 6.0f, false, true},
        SettingCase{"NotJson", "speed=2", 6.0f, false, true}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, VideoIncentiveTwiceAddsTwiceAndKeepsTheLaterTime) {
  model().gameMaster.videoAdIncentiveCoin = 20;
  model().userStatus.coin = 5;
  model().addVideoAdIncentive();
  // Moves the clock an hour on, so that a time kept from the first reward would differ from now().
  // The coins add up as 5 + 20 + 20 = 45.
  engine::Clock::advance(3600);
  model().addVideoAdIncentive();
  EXPECT_EQ(model().userStatus.coin, 45);
  EXPECT_EQ(model().userStatus.lastWatchVideoAdDate, now());
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStatus)) << "saved";

  // Reads the table itself: the second save must have replaced the row of the first, not added
  // another.
  const DBRows saved = UserStatusDAO::getInstance()->getAllData();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].at("coin"), "45");
  EXPECT_EQ(saved[0].at("lastWatchVideoAdDate"), std::to_string(now()));
}

// Lets the model find layout files that a test writes into its temporary directory. The search
// paths are saved before the directory is added and put back before the base fixture is torn down,
// so later tests do not search it.
class LayoutCacheTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    previousPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().addSearchPath(dir.path(), true);
  }
  void TearDown() override {
    engine::FileUtils::getInstance().setSearchPaths(previousPaths);
    ModelTest::TearDown();
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The name is appended
  // without a separator, so dir.path() has to end in one.
  void writeLayout(const std::string& name, const std::string& content) {
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(content, dir.path() + name));
  }
  static std::string text(const engine::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

  std::vector<std::string> previousPaths;
};

TEST_F(LayoutCacheTest, BytesAreReadOnceAndReplacedOnlyByAnExplicitReread) {
  writeLayout("title_scene.csb", "first");
  EXPECT_EQ(text(model().getCachedCsbBytes("title_scene.csb")), "first");
  writeLayout("title_scene.csb", "second");
  EXPECT_EQ(text(model().getCachedCsbBytes("title_scene.csb")), "first");
  model().setCachedCsbData("title_scene.csb");
  EXPECT_EQ(text(model().getCachedCsbBytes("title_scene.csb")), "second");
}

TEST_F(LayoutCacheTest, NodeTreesAreBuiltFromTheCachedBytesUntilAnExplicitReread) {
  writeLayout("popup.csb",
              R"({"root": {"type": "Node", "name": "root", "children": [{"type": "Node", "name": "a"}]}})");
  engine::Node* first = model().getNodeFromCachedCsbData("popup.csb");
  engine::Node* second = model().getNodeFromCachedCsbData("popup.csb");
  EXPECT_NE(first, second);  // a fresh tree each call
  EXPECT_NE(first->findNode("//a"), nullptr);
  writeLayout("popup.csb",
              R"({"root": {"type": "Node", "name": "root", "children": [{"type": "Node", "name": "b"}]}})");
  EXPECT_NE(model().getNodeFromCachedCsbData("popup.csb")->findNode("//a"), nullptr);  // still the cached bytes
  model().setCachedCsbData("popup.csb");
  EXPECT_NE(model().getNodeFromCachedCsbData("popup.csb")->findNode("//b"), nullptr);

  testing_support::LogCapture log;
  // A file that does not parse and one that does not exist end alike: a node without children,
  // never null, and a log line naming the file.
  writeLayout("broken.csb", "{not json");
  for (const char* name : {"broken.csb", "nowhere.csb"}) {
    engine::Node* empty = model().getNodeFromCachedCsbData(name);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains(name));
  }
  // Releases the trees built above; their pointers must not be used after this.
  engine::AutoreleasePool::getInstance().clear();
}

TEST_F(LayoutCacheTest, MissingFileIsLoggedWithTheCallerAndCachedEmpty) {
  testing_support::LogCapture log;
  model().setCachedCsbData("missing.csb");
  EXPECT_TRUE(log.contains("setCachedCsbData"));
  // The failure is cached as an empty entry, so having an entry does not mean that the file was
  // found.
  EXPECT_TRUE(model().cachedCsbData.at("missing.csb").empty());

  // Cleared so that the next check sees only what the read below logs. That read goes through
  // getCachedCsbBytes, yet the line carries the name getNodeFromCachedCsbData.
  log.clear();
  EXPECT_TRUE(model().getCachedCsbBytes("other_missing.csb").empty());
  EXPECT_TRUE(log.contains("getNodeFromCachedCsbData"));
}

TEST_F(LayoutCacheTest, InitializeCachesTheMenuLayouts) {
  // Written before initialize(), which reads the bytes. The other layouts need not exist here: a
  // missing file still gets an entry, so the loop proves only that each was requested.
  writeLayout("gacha_scene.csb", "gacha");
  model().initialize();
  for (const char* name : {"chara_select.csb", "gacha_scene.csb", "game_scene.csb", "serial_scene.csb",
                           "stage_select.csb", "title_scene.csb"}) {
    EXPECT_EQ(model().cachedCsbData.count(name), 1u) << name;
  }
  EXPECT_EQ(text(model().cachedCsbData.at("gacha_scene.csb")), "gacha");
  EXPECT_TRUE(model().getHasFinishedInitialization());
}

}  // namespace
