/*
 * Compiles the bundled content into a temporary host folder, imports the two served documents into
 * a database and fills the game model from it, then checks the result. The order in SetUp matters:
 * the database is created before the imports, and the tables are filled and the app version set
 * before the loader runs. One test checks counts and required names in the model, the other hands
 * each stage's map text from the model to the engine's map reader. The model is a singleton and
 * the search paths are global, so TearDown puts both back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BuildSettings.h"
#include "ContentCompiler.h"
#include "Database/DatabaseSetup.h"
#include "Manager/GameManager.h"
#include "MasterData/MasterDataLoader.h"
#include "MasterData/ParseCenter.h"
#include "RequiredNames.h"
#include "TestSupport.h"
#include "TextFile.h"
#include "base/FileUtils.h"
#include "tilemap/TMXTiledMap.h"

namespace fs = std::filesystem;
using Kind = ParseCenter::kMasterType;

namespace {

// The bundled content, compiled as the build does, served documents imported into a fresh
// database, and the model filled from it: what a first start of the game sees.
class BundledContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::resetInstance();
    ASSERT_TRUE(DatabaseSetup::initSqlite());
    // The last option turns the picture check off, so missing pictures do not fail the compile
    // here.
    masterdata::CompileOptions options{std::string(TAVISU_SOURCE_DIR) + "/content", dir.path() + "host",
                                       testing_support::resourcesDir(), build_settings::kAppVersion, false};
    masterdata::ContentCompiler compiler(options);
    masterdata::Diagnostics diagnostics;
    masterdata::MasterContent content;
    // The && keeps write from running on content that failed to load; the diagnostics are printed
    // for a failure of either.
    ASSERT_TRUE(compiler.load(diagnostics, &content) &&
                compiler.write(content, build_settings::kScrambleKey, diagnostics))
        << diagnostics.format();
    ASSERT_TRUE(ParseCenter::importBody(Kind::kVersion, served("version-master.json")));
    ASSERT_TRUE(ParseCenter::importBody(Kind::kGameMaster, served("game-master.json.encrypted")));
    model().initialize();
    // The shell reports the version; the tests have no shell.
    model().setAppVersion(build_settings::kAppVersion);
    MasterDataLoader::initData();
  }
  void TearDown() override {
    GameManager::resetInstance();
    engine::FileUtils::getInstance().setSearchPaths(searchPaths);
  }

  // Uses EXPECT because the ASSERT macros only work in functions that return void.
  std::string served(const std::string& name) {
    std::string text;
    EXPECT_TRUE(masterdata::TextFile::read(dir.path() + "host/prd/" + name, &text));
    return text;
  }
  static GameManager& model() { return *GameManager::getInstance(); }

  testing_support::TempWritableDir dir;
  // Taken while the fixture is constructed, before a test body can replace the paths.
  std::vector<std::string> searchPaths = engine::FileUtils::getInstance().getSearchPaths();
};

TEST_F(BundledContentTest, FillsTheModelWithEverythingTheGameReads) {
  GameManager& m = model();
  EXPECT_EQ(m.areas.size(), 4u);
  EXPECT_EQ(m.stages.size(), 36u);
  EXPECT_EQ(m.stageEvents.size(), 3u);
  EXPECT_GE(m.characters.size(), 6u);
  EXPECT_LE(m.characters.size(), 8u);
  for (const std::string& word : masterdata::RequiredNames::words()) EXPECT_EQ(m.words.count(word), 1u) << word;
  for (const std::string& name : masterdata::RequiredNames::parameters()) {
    EXPECT_EQ(m.parameterNumbers.count(name), 1u) << name;
  }
  // operator[] adds an empty string for a missing word, so this fails for absent and blank text
  // alike.
  EXPECT_FALSE(m.words["tutorial_stage1"].empty());
  EXPECT_GT(m.gameMaster.requiredStageClearCountForNextArea, 0);
  EXPECT_GT(m.gameMaster.drawingLineWidth, 0.0f);
  EXPECT_GT(m.gachaCoin, 0);
  EXPECT_EQ(m.userStatus.coin, m.gachaCoin) << "a fresh install starts with one draw";
  EXPECT_FALSE(m.gachaLots.empty());
  EXPECT_FALSE(m.tutorialGachaLots.empty());
  EXPECT_FALSE(m.sCodes.empty());
  EXPECT_FALSE(m.localPushes.empty());
  EXPECT_FALSE(m.gachaTitles.empty());
  EXPECT_EQ(model().versionMaster.versionNumber, 0) << "the version is the logo scene's to read";
}

// Each stage's map, as level loading gets it, reads with the game's map reader and holds an
// enemy and the character's start.
TEST_F(BundledContentTest, EveryStageMapLoadsWithTheGamesMapReader) {
  engine::FileUtils::getInstance().setSearchPaths({testing_support::resourcesDir()});
  // Returns nothing, so a failed ASSERT ends the check of this stage only and the loops go on to
  // the next; the trace names the stage.
  auto check = [](StageType type, int id) {
    SCOPED_TRACE((type == StageType::kEvent ? "event stage " : "stage ") + std::to_string(id));
    model().setCurrentStage({type, id});
    testing_support::LogCapture log;
    engine::TMXTiledMap* map = engine::TMXTiledMap::createWithXML(model().getCurrentStageTmx(), "game_res/tiled");
    ASSERT_NE(map, nullptr);
    // A returned map is not enough: a log line with this prefix fails the stage too.
    EXPECT_FALSE(log.contains("TMX:"));
    ASSERT_NE(map->getObjectGroup("objectLayer"), nullptr);
    ASSERT_NE(map->getObjectGroup("systemLayer"), nullptr);
    ASSERT_NE(map->getLayer("tileLayer"), nullptr);
    int enemies = 0;
    for (const engine::Value& object : map->getObjectGroup("objectLayer")->getObjects()) {
      // The comparison adds 1 for an object whose gid is 1032 and 0 for any other.
      enemies += engine::valueAt(object.asValueMap(), "gid").asInt() == 1032;
    }
    EXPECT_GT(enemies, 0);
  };
  for (const auto& stage : model().stages) check(StageType::kNormal, stage.first);
  for (const auto& stage : model().stageEvents) check(StageType::kEvent, stage.first);
  engine::AutoreleasePool::getInstance().clear();
}

}  // namespace
