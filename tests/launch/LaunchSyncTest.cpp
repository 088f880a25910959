// The start-up against a real HTTP server on 127.0.0.1 serving the compiled content, with the
// faults a phone meets: every failure ends in the retry message box, user progress is left as
// it was, and once the server answers again the next try reaches the title.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "App/GameApp.h"
#include "Database/sqliteDAO.h"
#include "FakeHost.h"
#include "HttpTestServer.h"
#include "Manager/GameManager.h"
#include "MasterData/LogoScene.h"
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

std::string versionDocument(int version, int everyTime) {
  return R"({"gameMaster":{"version_master":[{"num":5,"key_0":"id","key_1":"versionNumber","key_2":"everyTimeUpdate",)"
         R"("key_3":"iOSsubmitVersion","key_4":"iOSHideSCodeVersion"},{"num":5,"key_0":"INTEGER PRIMARY KEY NOT NULL",)"
         R"("key_1":"INTEGER NOT NULL","key_2":"INTEGER NOT NULL","key_3":"TEXT NOT NULL","key_4":"TEXT NOT NULL"},)"
         R"({"key_0":1,"key_1":)" +
         std::to_string(version) + R"(,"key_2":)" + std::to_string(everyTime) + R"(,"key_3":"0","key_4":"0"}]}})";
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
      {"truncated body", kMaster, HttpFault::kTruncate, ""},
      {"wrongly scrambled body", kMaster, HttpFault::kReplaceBody, "\x21\x78\x7f not the document"},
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

}  // namespace
