// The start-up against a real HTTP server on 127.0.0.1 serving the compiled content, with the
// faults a phone meets: every failure ends in the retry message box, user progress is left as
// it was, and once the server answers again the next try reaches the title.
#include <gtest/gtest.h>
#include <picojson.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "App/GameApp.h"
#include "BuildSettings.h"
#include "Database/sqliteDAO.h"
#include "FakeHost.h"
#include "HttpTestServer.h"
#include "Manager/GameManager.h"
#include "MasterData/LogoScene.h"
#include "MasterData/ParseCenter.h"
#include "Native/CommonNativeBridge.h"
#include "Native/HostMethods.h"
#include "TestSupport.h"
#include "network/HttpClient.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using testing_support::HttpFault;
using testing_support::HttpTestServer;

namespace {
const char* const kVersion = "/prd/version-master.json";
const char* const kMaster = "/prd/game-master.json.encrypted";

// A version document whose table has its structure but no row.
const char* const kVersionWithoutRow =
    R"({"gameMaster":{"version_master":[{"num":5,"key_0":"id","key_1":"versionNumber","key_2":"everyTimeUpdate",)"
    R"("key_3":"iOSsubmitVersion","key_4":"iOSHideSCodeVersion"},{"num":5,"key_0":"INTEGER PRIMARY KEY NOT NULL",)"
    R"("key_1":"INTEGER NOT NULL","key_2":"INTEGER NOT NULL","key_3":"TEXT NOT NULL","key_4":"TEXT NOT NULL"}]}})";

std::string versionDocument(int version, int everyTime, const char* submitVersion = "0") {
  return R"({"gameMaster":{"version_master":[{"num":5,"key_0":"id","key_1":"versionNumber","key_2":"everyTimeUpdate",)"
         R"("key_3":"iOSsubmitVersion","key_4":"iOSHideSCodeVersion"},{"num":5,"key_0":"INTEGER PRIMARY KEY NOT NULL",)"
         R"("key_1":"INTEGER NOT NULL","key_2":"INTEGER NOT NULL","key_3":"TEXT NOT NULL","key_4":"TEXT NOT NULL"},)"
         R"({"key_0":1,"key_1":)" +
         std::to_string(version) + R"(,"key_2":)" + std::to_string(everyTime) + R"(,"key_3":")" + submitVersion +
         R"(","key_4":"0"}]}})";
}

// Every user table as text, to compare before and after a failed start.
std::string userTables() {
  std::string dump;
  for (kTable table : {kTable::user_area, kTable::user_character, kTable::user_review, kTable::user_s_code,
                       kTable::user_stage, kTable::user_stage_event, kTable::user_status}) {
    for (const DBRow& row : sqliteDAO::getInstance(table)->getAllData()) {
      for (const auto& cell : row) dump += cell.first + "=" + cell.second + ";";
      dump += "\n";
    }
  }
  return dump;
}

std::string servedFile(const char* path) {
  std::ifstream file(std::string(TAVISU_BUNDLED_HOST) + path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The served game-master body, unscrambled, changed by `edit` and scrambled again.
std::string editedMaster(const std::function<void(picojson::object& gameMaster)>& edit) {
  std::string text = servedFile(kMaster);
  ParseCenter::unscramble(text, build_settings::kScrambleKey);
  picojson::value root;
  std::string error = picojson::parse(root, text);
  EXPECT_TRUE(error.empty()) << error;
  edit(root.get<picojson::object>()["gameMaster"].get<picojson::object>());
  std::string body = root.serialize();
  ParseCenter::unscramble(body, build_settings::kScrambleKey);
  return body;
}

// The first data row of a table in the document.
picojson::object& firstRow(picojson::object& gameMaster, const char* table) {
  return gameMaster[table].get<picojson::array>()[2].get<picojson::object>();
}

// Every table but the user status as text (the status counts launches), and the version the
// user status stores.
std::string everyTable() {
  std::string dump;
  for (int i = 0; i < kTableCount; ++i) {
    const kTable table = static_cast<kTable>(i);
    dump += std::string("[") + tableNameOf(table) + "]\n";
    for (DBRow row : sqliteDAO::getInstance(table)->getAllData()) {
      if (table == kTable::user_status) row = {{"versionNumber", row["versionNumber"]}};
      for (const auto& cell : row) dump += cell.first + "=" + cell.second + ";";
      dump += "\n";
    }
  }
  return dump;
}

// Writes beyond the size a file has fail as on a full disk (here: every write), until the
// object goes.
class FullDisk {
 public:
  FullDisk() {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    struct rlimit limit = previous_;
    limit.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  struct rlimit previous_ {};
  void (*previousSignal_)(int);
};

class LaunchSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.isRunning());
    engine::HttpLimits limits = engine::HttpLimits::defaults();
    limits.transferTimeoutMs = 1500;  // a hung server gives up quickly here
    limits.lowSpeedSeconds = 1;
    engine::HttpClient::getInstance()->setLimits(limits);
  }
  void TearDown() override {
    engine::HttpClient::getInstance()->reset();
    engine::Director::getInstance()->reset();
    GameManager::resetInstance();
  }

  // One start of the game, as a new process would run it, until the title shows or the retry
  // message box is up.
  void start() {
    engine::HttpClient::getInstance()->reset();
    engine::Director::getInstance()->reset();
    GameManager::resetInstance();
    host.clearCalls();
    GameApp::getInstance().setFileHostUrl(server.url("/"));
    GameApp::getInstance().applicationDidFinishLaunching();
    runUntilSettled();
  }
  void runUntilSettled() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !onTitle() && !messageShown()) {
      engine::Director::getInstance()->mainLoop(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine::Director::getInstance()->mainLoop(1.f / 60);
  }
  bool onTitle() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && scene->getSceneClassName() == "TitleScene";
  }
  bool messageShown() const {
    for (const auto& call : host.calls()) {
      if (call.name == NativeExt::HostMethods::kShowMsg.name) return true;
    }
    return false;
  }
  std::string shownMessage() const {
    for (const auto& call : host.calls()) {
      if (call.name == NativeExt::HostMethods::kShowMsg.name) return call.args[0].asString();
    }
    return "";
  }
  // OK in the message box: a fresh loading scene tries again.
  void pressOk() {
    host.clearCalls();
    NativeExt::CommonNativeBridge::cbReview(0);
    runUntilSettled();
  }

  testing_support::TempWritableDir dir;
  native_test::FakeHost host;
  HttpTestServer server{TAVISU_BUNDLED_HOST};
};

TEST_F(LaunchSyncTest, AFreshInstallDownloadsAndALaterStartWithEqualVersionsDoesNot) {
  start();
  ASSERT_TRUE(onTitle());
  EXPECT_EQ(server.requestCount(kVersion), 1);
  EXPECT_EQ(server.requestCount(kMaster), 1);
  EXPECT_FALSE(GameManager::getInstance()->stages.empty()) << "the model holds the downloaded stages";

  server.clearRequestLog();
  start();
  ASSERT_TRUE(onTitle());
  EXPECT_EQ(server.requestCount(kVersion), 1);
  EXPECT_EQ(server.requestCount(kMaster), 0) << "equal versions: the tables of the last import are used";
  EXPECT_FALSE(GameManager::getInstance()->stages.empty());
}

TEST_F(LaunchSyncTest, EveryTimeUpdateDownloadsAtEveryStart) {
  start();
  ASSERT_TRUE(onTitle());
  const int version = GameManager::getInstance()->userStatus.versionNumber;
  server.setBody(kVersion, versionDocument(version, 1));
  server.clearRequestLog();
  start();
  start();
  EXPECT_TRUE(onTitle());
  EXPECT_EQ(server.requestCount(kMaster), 2);
}

TEST_F(LaunchSyncTest, EveryFaultEndsInTheRetryBoxLeavesProgressAndRecoversOnOk) {
  struct Case {
    const char* what;
    const char* path;  // nullptr: every path
    HttpFault fault;
    std::string replacement;
  };
  const Case cases[] = {
      {"refused connection", nullptr, HttpFault::kRefuse, ""},
      {"404", kVersion, HttpFault::kNotFound, ""},
      {"500 on the master", kMaster, HttpFault::kServerError, ""},
      {"accepts and never answers", kMaster, HttpFault::kHang, ""},
      {"truncated transfer", kMaster, HttpFault::kTruncate, ""},
      {"version document without a row", kVersion, HttpFault::kReplaceBody, kVersionWithoutRow},
  };
  std::ifstream file(std::string(TAVISU_BUNDLED_HOST) + kVersion);
  const std::string servedVersion((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(servedVersion.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempWritableDir fresh;  // a fresh install each time: the master is needed
    start();
    ASSERT_TRUE(onTitle());
    // Make the server's data newer so that the master document is fetched again.
    server.setBody(kVersion, versionDocument(GameManager::getInstance()->userStatus.versionNumber + 1, 0));
    const std::string before = userTables();

    server.clearRequestLog();
    if (c.path) {
      server.setFault(c.path, c.fault, c.replacement);
    } else {
      server.setFault(c.fault, c.replacement);
    }
    start();
    ASSERT_TRUE(messageShown());
    EXPECT_FALSE(onTitle());
    EXPECT_EQ(shownMessage(), LogoScene::networkErrorMessage());
    EXPECT_EQ(userTables(), before) << "a failed start changes no user table";

    server.clearFaults();
    pressOk();
    EXPECT_TRUE(onTitle()) << "the next try after the server recovered";
    if (c.path && std::string(c.path) == kMaster) {
      // The stored version did not move on with the failed import, so the retry downloads.
      EXPECT_EQ(server.requestCount(kMaster), 2);
    }
    server.setBody(kVersion, servedVersion);
  }
}

// A newer document that is refused: a player who has the previous import goes on to the title
// with it, every table as it was and the stored version unchanged, so the next start
// downloads again; a fresh install gets the retry box until the server has a good document.
TEST_F(LaunchSyncTest, ARefusedDocumentKeepsThePreviousDataAndAFreshInstallRetries) {
  const std::string good = servedFile(kMaster);
  ASSERT_FALSE(good.empty());
  const struct {
    const char* what;
    const char* logged;  // what the log line names
    std::string body;
  } cases[] = {
      {"required table missing", "banner_image", editedMaster([](picojson::object& m) { m.erase("banner_image"); })},
      {"null cell", "area",
       editedMaster([](picojson::object& m) { firstRow(m, "area")["key_1"] = picojson::value(); })},
      {"row lacking its key", "stage", editedMaster([](picojson::object& m) { firstRow(m, "stage").erase("key_0"); })},
      {"truncated body", "syntax error", good.substr(0, good.size() / 2)},
      {"wrongly scrambled body", "syntax error", "\x21\x78\x7f not the document"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      testing_support::TempWritableDir install;
      server.setBody(kMaster, good);
      start();
      ASSERT_TRUE(onTitle());
      const int version = GameManager::getInstance()->userStatus.versionNumber;
      const std::string before = everyTable();
      server.setBody(kVersion, versionDocument(version + 1, 0));
      server.setBody(kMaster, c.body);
      for (int again = 0; again < 2; ++again) {
        server.clearRequestLog();
        testing_support::LogCapture log;
        start();
        EXPECT_TRUE(onTitle()) << "start " << again;
        EXPECT_FALSE(messageShown());
        EXPECT_EQ(server.requestCount(kMaster), 1) << "every start downloads the newer document again";
        EXPECT_EQ(everyTable(), before);
        EXPECT_EQ(GameManager::getInstance()->userStatus.versionNumber, version);
        EXPECT_FALSE(GameManager::getInstance()->stages.empty()) << "the model holds the previous stages";
        EXPECT_TRUE(log.contains(c.logged));
      }
      server.setBody(kVersion, servedFile(kVersion));
    }
    {
      testing_support::TempWritableDir fresh;
      start();
      ASSERT_TRUE(messageShown());
      EXPECT_EQ(shownMessage(), LogoScene::networkErrorMessage());
      server.setBody(kMaster, good);
      pressOk();
      EXPECT_TRUE(onTitle()) << "the next try after the server recovered";
    }
  }
}

// Equal versions write nothing at all, so a disk that takes no write still starts; a newer
// version that cannot be stored says so with its own text and goes on with the stored data.
TEST_F(LaunchSyncTest, AFullDiskStartsWithTheStoredData) {
  start();
  ASSERT_TRUE(onTitle());
  const int version = GameManager::getInstance()->userStatus.versionNumber;
  const std::string before = everyTable();
  {
    FullDisk full;
    start();
    EXPECT_TRUE(onTitle()) << "equal versions";
    EXPECT_FALSE(messageShown());

    for (const std::string& changed : {versionDocument(version + 1, 0), versionDocument(version, 0, "9.9.9")}) {
      SCOPED_TRACE(changed);
      server.setBody(kVersion, changed);
      start();
      ASSERT_TRUE(messageShown());
      EXPECT_EQ(shownMessage(), LogoScene::storageErrorMessage());
      pressOk();
      EXPECT_TRUE(onTitle()) << "on with the stored data after OK";
    }
  }
  EXPECT_EQ(everyTable(), before);
  EXPECT_EQ(GameManager::getInstance()->userStatus.versionNumber, version);
  server.setBody(kVersion, servedFile(kVersion));
}

}  // namespace
