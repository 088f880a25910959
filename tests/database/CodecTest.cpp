/*
 * Checks that the game's database is encrypted under its derived raw key, and what happens to a
 * file that this key cannot read. At launch, through DatabaseSetup::initSqlite, such a file is
 * moved aside and a new database takes its place. Once the game is running, the table objects only
 * report the failure and leave the file as it is. The launch tests each make their own temporary
 * directory, while the encryption test uses the fixture, which has already launched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "BuildSettings.h"
#include "Database/DatabaseConnection.h"
#include "Database/DatabaseKey.h"
#include "Database/DatabaseSetup.h"
#include "Database/KeyDerivation.h"
#include "Database/TableDAO.h"
#include "DatabaseTestSupport.h"
#include "base/Clock.h"
#include "base/FileUtils.h"

using database_test::DatabaseTest;

namespace {
std::vector<std::string> filesIn(const std::string& dir) { return engine::FileUtils::getInstance().listFiles(dir); }

int linesContaining(const testing_support::LogCapture& log, const std::string& fragment) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  }));
}

// Pins the clock for the time stamp of a moved-aside file.
class PinnedClock {
 public:
  explicit PinnedClock(const char* local) {
    std::time_t t = 0;
    engine::Clock::parseLocal(local, &t);
    engine::Clock::setFixed(t);
  }
  // Goes back to the system clock, not to an earlier pinned time, so two of these must not be
  // nested. Without it the fixed time would leak into later tests of the same process.
  ~PinnedClock() { engine::Clock::useSystem(); }
};
}  // namespace

TEST(DatabaseKeyTest, RawKeyIsTheCodecsHexFormDerivedFromTheSetting) {
  const std::string& key = DatabaseKey::rawKeyText();
  // 67 is the x and the opening quote, 64 hex digits and the closing quote: 2 + 64 + 1.
  ASSERT_EQ(key.size(), 67u);
  EXPECT_EQ(key.substr(0, 2), "x'");
  EXPECT_EQ(key.back(), '\'');
  EXPECT_TRUE(std::all_of(key.begin() + 2, key.end() - 1, [](unsigned char c) { return std::isxdigit(c); }));
  EXPECT_EQ(key, KeyDerivation::rawKeyText(build_settings::kDatabaseKey, build_settings::kDatabaseKeySalt));
  // Changing just the salt, then just the password, has to change the key, so both must enter the
  // derivation.
  EXPECT_NE(key, KeyDerivation::rawKeyText(build_settings::kDatabaseKey, "another salt"));
  EXPECT_NE(key, KeyDerivation::rawKeyText("Zx8Qm2Lq", build_settings::kDatabaseKeySalt));
}

TEST_F(DatabaseTest, FileIsEncryptedAndOnlyOurRawKeyOpensIt) {
  ASSERT_EQ(UserStatusDAO::getInstance()->replaceByValues({"id", "coin"}, {0, 4321}), SQLITE_OK);
  std::string bytes = database_test::readFile(dbPath());
  ASSERT_GT(bytes.size(), 1024u);
  // A plain SQLite file begins with these 15 characters and a zero byte, and its schema holds the
  // table names as readable text.
  EXPECT_NE(bytes.substr(0, 15), "SQLite format 3");
  EXPECT_EQ(bytes.find("user_status"), std::string::npos);

  // The codec takes any key and fails at the first read, which our open performs.
  for (const std::string& key : {std::string(build_settings::kDatabaseKey), std::string("x'00'"), std::string()}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // The last key of the loop skips this call, so that round reads the encrypted file with no key
    // set.
    if (!key.empty()) sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr), SQLITE_NOTADB) << key;
    sqlite3_close(db);
  }
  const std::string& raw = DatabaseKey::rawKeyText();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_key(db, raw.data(), static_cast<int>(raw.size())), SQLITE_OK);
  // The same file is readable once the raw key text is passed, so the failures above come from the
  // key and not from damage.
  EXPECT_EQ(sqlite3_exec(db, "SELECT coin FROM user_status;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// A file this build cannot read, found at launch, is kept under a time-stamped name and the
// game starts on a fresh database that then keeps what is written to it.
TEST(DatabaseLaunchTest, UnreadableFileIsMovedAsideAndAFreshStartWorks) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  } cases[] = {
      {"another key", [](const std::string& path) { database_test::makeDatabaseWithKey(path, "OtherKey"); }},
      {"a plain database", [](const std::string& path) { database_test::makeDatabaseWithKey(path, ""); }},
      {"garbage", [](const std::string& path) { database_test::writeFile(path, std::string(5000, '\x5a')); }},
  };
  for (const Case& c : cases) {
    testing_support::TempWritableDir dir;
    testing_support::LogCapture log;
    // The pinned time has to be in place before the launch, as the moved file's name is built from
    // it: 2026-01-02 03:04:05 becomes 20260102-030405.
    PinnedClock clock("2026-01-02 03:04:05");
    std::string path = dir.path() + "tavisu.db";
    c.make(path);
    std::string original = database_test::readFile(path);
    // A journal of the old file must not be played into the fresh one.
    database_test::writeFile(path + "-journal", "old journal");

    ASSERT_TRUE(DatabaseSetup::initSqlite()) << c.what;
    std::string aside = path + ".unreadable-20260102-030405";
    EXPECT_EQ(database_test::readFile(aside), original) << c.what;
    EXPECT_EQ(database_test::readFile(aside + "-journal"), "old journal") << c.what;
    EXPECT_EQ(linesContaining(log, "moved aside"), 1) << c.what;
    EXPECT_EQ(log.count("DatabaseSetup: " + path +
                        " cannot be opened with the key or is not a database (26); moved aside as " + aside +
                        ", starting with a fresh database"),
              1)
        << c.what;
    // tableNames opens the file with the game's key, so finding 24 names also shows that the new
    // file was created under it.
    EXPECT_EQ(database_test::tableNames(path).size(), 24u) << c.what;

    ASSERT_EQ(UserStatusDAO::getInstance()->replaceByValues({"id", "coin"}, {0, 99}), SQLITE_OK);
    log.clear();
    ASSERT_TRUE(DatabaseSetup::initSqlite());
    EXPECT_FALSE(log.contains("moved aside")) << c.what;
    EXPECT_EQ(UserStatusDAO::getInstance()->getOneDataById(0, "coin"), "99") << c.what;
  }
}

TEST(DatabaseLaunchTest, SecondUnreadableFileInTheSameSecondGetsItsOwnName) {
  testing_support::TempWritableDir dir;
  PinnedClock clock("2026-01-02 03:04:05");
  std::string path = dir.path() + "tavisu.db";
  database_test::writeFile(path, std::string(2048, 'a'));
  ASSERT_TRUE(DatabaseSetup::moveAsideIfUnreadable(path));
  // The first call moved the file away, so the path is free again. The clock still stands at the
  // same second, so the second name would collide and gets -2.
  database_test::writeFile(path, std::string(2048, 'b'));
  ASSERT_TRUE(DatabaseSetup::moveAsideIfUnreadable(path));
  EXPECT_EQ(database_test::readFile(path + ".unreadable-20260102-030405"), std::string(2048, 'a'));
  EXPECT_EQ(database_test::readFile(path + ".unreadable-20260102-030405-2"), std::string(2048, 'b'));
}

TEST(DatabaseLaunchTest, ReadableAndEmptyFilesStayWhereTheyAre) {
  testing_support::TempWritableDir dir;
  std::string path = dir.path() + "tavisu.db";
  // SQLite takes a zero-length file as a new, empty database, so it counts as readable and the
  // launch builds its tables in it.
  database_test::writeFile(path, "");
  EXPECT_FALSE(DatabaseSetup::moveAsideIfUnreadable(path));
  ASSERT_TRUE(DatabaseSetup::initSqlite());
  EXPECT_FALSE(DatabaseSetup::moveAsideIfUnreadable(path));
  EXPECT_FALSE(DatabaseSetup::moveAsideIfUnreadable(dir.path() + "missing.db"));
  // The listing also shows that asking about missing.db did not create it.
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tavisu.db"});
}

// Outside the launch an unreadable file is reported and left alone.
TEST(DatabaseLaunchTest, UnreadableFileAtRunTimeIsLoggedAndLeftUntouched) {
  testing_support::TempWritableDir dir;
  ASSERT_TRUE(DatabaseSetup::initSqlite());
  std::string path = dir.path() + "tavisu.db";
  // The foreign database is built under another name and renamed over the live one, since working
  // on the live file with OtherKey would fail at the first statement. The launch comes first so
  // that the table objects already point at this path.
  database_test::makeDatabaseWithKey(path + ".other", "OtherKey");
  engine::FileUtils::getInstance().renameFile(path + ".other", path);
  std::string original = database_test::readFile(path);

  testing_support::LogCapture log;
  EXPECT_TRUE(UserStatusDAO::getInstance()->getAllData().empty());
  EXPECT_EQ(log.count("DBopen失敗"), 1);
  EXPECT_EQ(UserStatusDAO::getInstance()->replaceByValues({"id", "coin"}, {0, 1}), SQLITE_NOTADB);
  EXPECT_EQ(log.count("OPEN WRONG"), 1);
  EXPECT_EQ(UserStatusDAO::getInstance()->insertParseData({{"0", "1"}}), 1);
  EXPECT_EQ(UserStatusDAO::getInstance()->createTable(), SQLITE_NOTADB);
  EXPECT_EQ(log.count("データベース作成失敗"), 1);
  EXPECT_EQ(UserStatusDAO::getInstance()->countAlldata(), -1);
  // Five table calls were made above, and one line per call is the least expected; 26 is
  // SQLITE_NOTADB.
  EXPECT_GE(linesContaining(log, "cannot be opened: 26"), 5);
  EXPECT_EQ(database_test::readFile(path), original);
}

TEST(DatabaseLaunchTest, MissingWritableDirectoryIsLoggedAndTheGameRunsOnDefaults) {
  testing_support::TempWritableDir dir;
  database_test::writeFile(dir.path() + "file", "x");
  // A plain file stands where a directory would be needed, so sub cannot be created under it
  // whatever the permissions are.
  std::string impossible = dir.path() + "file/sub/";
  engine::FileUtils::getInstance().setWritablePath(impossible);
  testing_support::LogCapture log;
  EXPECT_FALSE(DatabaseSetup::initSqlite());
  EXPECT_EQ(log.count("DatabaseSetup: the writable directory " + impossible +
                      " is missing or not writable; the game runs on defaults"),
            1);
  EXPECT_TRUE(UserStatusDAO::getInstance()->getAllData().empty());
  EXPECT_TRUE(sqliteDAO::getInstance(kTable::word)->getAllData().empty());
  // The table object points at the unusable path even though the launch failed: the write returns
  // an error code, while the reads above give empty results.
  EXPECT_EQ(UserStatusDAO::getInstance()->replaceByValues({"id", "coin"}, {0, 1}), SQLITE_CANTOPEN);
}
