/*
 * Checks that one thread's opens of a database file share a connection while a DatabaseSession
 * lives, and that transactions on that connection are kept whole or undone whole. The session is a
 * scope: closing the shared connection inside it has no effect yet, and sharing ends when the
 * outermost session is destroyed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSession.h"
#include "Database/DatabaseTransaction.h"
#include "Database/TableDAO.h"
#include "DatabaseTestSupport.h"

using database_test::DatabaseTest;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value.
sqlite3* openOf(const std::string& path, DatabaseConnection::Mode mode = DatabaseConnection::Mode::kReadWrite) {
  sqlite3* db = nullptr;
  EXPECT_EQ(DatabaseConnection::open(path, &db, mode), SQLITE_OK) << path;
  return db;
}

bool usable(sqlite3* db) { return DatabaseConnection::execute(db, "SELECT count(*) FROM sqlite_master;") == SQLITE_OK; }

TEST_F(DatabaseTest, OpensOfTheFileInsideASessionShareOneConnectionUntilTheSessionEnds) {
  sqlite3* shared = nullptr;
  {
    DatabaseSession session(dbPath());
    shared = openOf(dbPath());
    EXPECT_EQ(openOf(dbPath()), shared);
    DatabaseConnection::close(shared);  // waits for the session
    EXPECT_TRUE(usable(shared));

    // A probe open gets its own connection even inside the session, and so has to be closed
    // separately.
    sqlite3* probe = openOf(dbPath(), DatabaseConnection::Mode::kProbe);
    EXPECT_NE(probe, shared);
    DatabaseConnection::close(probe);
    sqlite3* other = openOf(dirPath() + "other.db");
    EXPECT_NE(other, shared);
    DatabaseConnection::close(other);
    sqlite3* elsewhere = nullptr;
    // Sharing is per thread: the same path opened elsewhere gives another connection. The join
    // makes the captured pointer ready to read.
    std::thread([&] { elsewhere = openOf(dbPath()); }).join();
    EXPECT_NE(elsewhere, shared);
    EXPECT_FALSE(DatabaseSession::holds(elsewhere));
    DatabaseConnection::close(elsewhere);

    {
      DatabaseSession inner(dbPath());  // inside another: changes nothing
      EXPECT_EQ(openOf(dbPath()), shared);
    }
    EXPECT_TRUE(DatabaseSession::holds(shared));
    EXPECT_TRUE(usable(shared));
  }
  EXPECT_EQ(DatabaseSession::of(dbPath()), nullptr);
  // Not compared with shared, since a freed address may be handed out again.
  sqlite3* after = openOf(dbPath());
  EXPECT_FALSE(DatabaseSession::holds(after));
  DatabaseConnection::close(after);
}

TEST_F(DatabaseTest, TransactionsOnASessionsConnectionKeepAllOrNothingAndLeaveNoneOpen) {
  const std::vector<std::string> columns = {"id", "isOpened"};
  UserAreaDAO& areas = *UserAreaDAO::getInstance();
  {
    DatabaseSession session(dbPath());
    {
      DatabaseTransaction tx(dbPath());
      ASSERT_EQ(tx.begin(), SQLITE_OK);
      tx.replace(areas, columns, {1, true});
      tx.replace(areas, columns, {2, false});
      ASSERT_EQ(tx.commit(), SQLITE_OK);
    }
    {
      DatabaseTransaction tx(dbPath());
      ASSERT_EQ(tx.begin(), SQLITE_OK);
      tx.replace(areas, columns, {3, true});
      // Destroyed without commit: rolled back, and the shared connection takes a new one.
    }
    DatabaseTransaction next(dbPath());
    ASSERT_EQ(next.begin(), SQLITE_OK);
    next.replace(areas, columns, {1, false});
    ASSERT_EQ(next.rollback(), SQLITE_OK);
    EXPECT_EQ(areas.getAllData().size(), 2u);
  }
  // Row 3 was rolled back by the destructor and the change of row 1 to false by rollback(), so the
  // first transaction's values remain.
  EXPECT_EQ(database_test::dumpRows(dbPath(), "user_area"), (std::vector<std::string>{"1|1", "2|0"}));
}

}  // namespace
