/*
 * Checks that a group of writes lands in the database whole or not at all, whether it ends by
 * commit, by rollback, by destruction or by a failing disk. A transaction opens its own connection
 * in begin, table objects write through it, and commit or rollback closes it again. The failure
 * tests bring about real operating system errors, with a file size limit for a full disk and a
 * child process without write permission for a read-only file. They then compare the rows with
 * those written before.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "Database/DatabaseTransaction.h"
#include "Database/SqlCipher.h"
#include "Database/TableDAO.h"
#include "DatabaseTestSupport.h"

using database_test::DatabaseTest;

namespace {
const std::vector<std::string> kAreaColumns = {"id", "isOpened"};

// Writes beyond the file's current size fail as on a full disk, until the object goes.
class FullDisk {
 public:
  // The limit holds for the whole process, so other files, such as SQLite's journal, cannot grow
  // past this size either. The database must already exist, because its present size becomes the
  // limit.
  explicit FullDisk(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // By default this signal ends the process; ignored, it lets the write return an error that
    // SQLite can report.
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    struct rlimit limit = previous_;
    // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise the
    // soft one again without special rights.
    limit.rlim_cur = static_cast<rlim_t>(info.st_size);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousSignal_);
  }

 private:
  struct rlimit previous_ {};
  sighandler_t previousSignal_;
};

// Runs `write` in a child that cannot write the file (a root child gives up its rights
// first) and returns its exit status: the SQLite code it got, once that code was logged.
int writeWithoutPermission(const std::string& dir, const std::string& path, const std::function<int()>& write) {
  ::chmod(dir.c_str(), 0755);
  ::chmod(path.c_str(), 0444);
  // The child can give up its user rights for good while the test process keeps its own.
  pid_t child = ::fork();
  if (child == 0) {
    // Root ignores permission bits. The group has to change first, because after setuid the
    // process may no longer change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(200);
    testing_support::LogCapture log;
    int rc = write();
    // The blank or comma after the code keeps a short code from matching the start of a longer
    // number: ": 8 " is not found in ": 80 ". _exit leaves out the exit handlers and test teardown
    // copied from the parent.
    std::string code = ": " + std::to_string(rc);
    ::_exit(log.contains(code + " ") || log.contains(code + ",") ? rc : 201);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(path.c_str(), 0644);
  // -1 means that the child did not exit by itself, for example because a signal ended it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST_F(DatabaseTest, TransactionKeepsAllWritesOnCommitAndNoneOtherwise) {
  UserAreaDAO& areas = *UserAreaDAO::getInstance();
  {
    DatabaseTransaction tx(areas.getDBPath());
    ASSERT_EQ(tx.begin(), SQLITE_OK);
    EXPECT_EQ(tx.replace(areas, kAreaColumns, {1, true}), SQLITE_OK);
    EXPECT_EQ(tx.replace(areas, kAreaColumns, {2, false}), SQLITE_OK);
    // A second table object writes through the same transaction, so its row depends on the same
    // commit.
    EXPECT_EQ(tx.replace(*UserStatusDAO::getInstance(), {"id", "coin"}, {0, 30}), SQLITE_OK);
    EXPECT_EQ(tx.commit(), SQLITE_OK);
    EXPECT_FALSE(tx.isActive());
  }
  EXPECT_EQ(database_test::dumpRows(dbPath(), "user_area"), (std::vector<std::string>{"1|1", "2|0"}));

  {
    DatabaseTransaction tx(areas.getDBPath());
    ASSERT_EQ(tx.begin(), SQLITE_OK);
    tx.replace(areas, kAreaColumns, {1, false});
    EXPECT_EQ(tx.rollback(), SQLITE_OK);
  }
  {
    DatabaseTransaction tx(areas.getDBPath());
    ASSERT_EQ(tx.begin(), SQLITE_OK);
    tx.replace(areas, kAreaColumns, {3, true});
    // Destroyed without commit.
  }
  {
    DatabaseTransaction tx(areas.getDBPath());
    ASSERT_EQ(tx.begin(), SQLITE_OK);
    EXPECT_EQ(tx.replace(areas, kAreaColumns, {1, false}), SQLITE_OK);
    // SQLite takes only integers for an INTEGER PRIMARY KEY, so "four" is a mismatch. Neither this
    // failure nor the refused column name below ends the transaction, and the rollback still
    // succeeds.
    EXPECT_EQ(tx.replace(areas, {"id", "isOpened"}, {"four", 1}), SQLITE_MISMATCH);
    EXPECT_EQ(tx.replace(areas, {"id", "isOpened = 1 --"}, {5, 1}), SQLITE_MISUSE);
    EXPECT_EQ(tx.rollback(), SQLITE_OK);
  }
  // Still the rows of the first block: the changes to 1 and the new row 3 are gone.
  EXPECT_EQ(database_test::dumpRows(dbPath(), "user_area"), (std::vector<std::string>{"1|1", "2|0"}));
  EXPECT_EQ(database_test::dumpRows(dbPath(), "user_status").size(), 1u);
}

TEST_F(DatabaseTest, TransactionMisuseIsRefused) {
  DatabaseTransaction tx(dbPath());
  EXPECT_EQ(tx.replace(*UserAreaDAO::getInstance(), kAreaColumns, {1, 1}), SQLITE_MISUSE);
  EXPECT_EQ(tx.commit(), SQLITE_MISUSE);
  ASSERT_EQ(tx.begin(), SQLITE_OK);
  // The refused second begin leaves the first transaction running, as the connection and the
  // commit below show.
  EXPECT_EQ(tx.begin(), SQLITE_MISUSE);
  EXPECT_NE(tx.connection(), nullptr);
  EXPECT_EQ(tx.commit(), SQLITE_OK);
  EXPECT_EQ(tx.connection(), nullptr);

  // The directory does not exist, and SQLite creates a missing file but not its directory.
  DatabaseTransaction unreadable(dirPath() + "missing/tavisu.db");
  EXPECT_EQ(unreadable.begin(), SQLITE_CANTOPEN);
  EXPECT_FALSE(unreadable.isActive());
}

// A write that runs out of disk is logged with its code and keeps what was there.
TEST_F(DatabaseTest, FullDiskKeepsThePreviousContent) {
  UserAreaDAO& areas = *UserAreaDAO::getInstance();
  ASSERT_EQ(areas.replaceByValues(kAreaColumns, {1, 1}), SQLITE_OK);
  sqliteDAO* tiled = sqliteDAO::getInstance(kTable::tiled);
  ASSERT_TRUE(tiled->initParam("tiled", {{"id", "tmx"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"}}));
  ASSERT_EQ(tiled->insertParseData({{"1", "<map/>"}}), 0);
  const std::string bigText(200000, 'x');
  std::vector<std::vector<std::string>> rows;
  // 18 rows of 200000 characters come to about 3.6 MB, far more than the space the file already
  // has.
  for (int i = 2; i < 20; ++i) rows.push_back({std::to_string(i), bigText});
  {
    FullDisk full(dbPath());
    log().clear();
    EXPECT_EQ(tiled->insertParseData(rows), 1);
    EXPECT_TRUE(log().contains(" , 原因：database or disk is full") || log().contains(" , 原因：disk I/O error"));

    DatabaseTransaction tx(dbPath());
    ASSERT_EQ(tx.begin(), SQLITE_OK);
    // The results of these writes are not checked, since some may still fit into SQLite's cache.
    // What counts is that commit does not report success.
    tx.replace(*UserReviewDAO::getInstance(), {"id", "lastReviewVersion"}, {1, bigText});
    for (int i = 0; i < 2000; ++i) tx.replace(areas, kAreaColumns, {i + 10, 1});
    EXPECT_NE(tx.commit(), SQLITE_OK);

    EXPECT_NE(UserReviewDAO::getInstance()->replaceByValues({"id", "lastReviewVersion"}, {1, bigText}), SQLITE_OK);
  }
  EXPECT_EQ(database_test::dumpRows(dbPath(), "user_area"), std::vector<std::string>{"1|1"});
  EXPECT_EQ(database_test::dumpRows(dbPath(), "tiled"), std::vector<std::string>{"1|<map/>"});
  EXPECT_TRUE(database_test::dumpRows(dbPath(), "user_review").empty());
  // With the limit lifted, a write succeeds again, so the failures left no lock behind.
  EXPECT_EQ(areas.replaceByValues(kAreaColumns, {2, 1}), SQLITE_OK);
}

TEST_F(DatabaseTest, ReadOnlyFileKeepsThePreviousContent) {
  UserAreaDAO& areas = *UserAreaDAO::getInstance();
  ASSERT_EQ(areas.replaceByValues(kAreaColumns, {1, 1}), SQLITE_OK);
  std::string before = database_test::readFile(dbPath());
  EXPECT_EQ(writeWithoutPermission(dirPath(), dbPath(),
                                   [&] {
                                     return areas.replaceByValues(kAreaColumns, {1, 0});
                                   }),
            SQLITE_READONLY);
  EXPECT_EQ(writeWithoutPermission(dirPath(), dbPath(),
                                   [&] {
                                     // begin alone already fails, before any row is written, so it
                                     // must ask for write access at once.
                                     DatabaseTransaction tx(dbPath());
                                     return tx.begin();
                                   }),
            SQLITE_READONLY);
  EXPECT_EQ(database_test::readFile(dbPath()), before);
  EXPECT_EQ(database_test::dumpRows(dbPath(), "user_area"), std::vector<std::string>{"1|1"});
}
