// A process that saves in a loop is killed at random moments; every time, the database must
// open with the key, pass its integrity check and hold one whole save.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSetup.h"
#include "Database/SqlCipher.h"
#include "Manager/GameManager.h"
#include "SaveGeneration.h"
#include "DatabaseCheck.h"
#include "TestSupport.h"
#include "base/FileUtils.h"

namespace {
using testing_support::integrityCheck;

constexpr int kRounds = 200;
constexpr int kMaxKillDelayMicroseconds = 20000;
constexpr int kReadyTimeoutMilliseconds = 60000;

// Starts the saving child; returns its pid, with the read end of its ready pipe in *ready.
pid_t startChild(const std::string& dataDir, int* ready) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(SAVE_LOOP_CHILD, SAVE_LOOP_CHILD, dataDir.c_str(), fd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  *ready = fds[0];
  return pid;
}

bool waitUntilReady(int ready) {
  pollfd p{ready, POLLIN, 0};
  char byte = 0;
  return poll(&p, 1, kReadyTimeoutMilliseconds) == 1 && read(ready, &byte, 1) == 1;
}

// The first line in which two descriptions differ, or "" when they are equal.
std::string firstDifference(const std::string& actual, const std::string& expected) {
  size_t a = 0, e = 0;
  while (a < actual.size() || e < expected.size()) {
    const size_t aEnd = std::min(actual.find('\n', a), actual.size());
    const size_t eEnd = std::min(expected.find('\n', e), expected.size());
    const std::string actualLine = actual.substr(a, aEnd - a), expectedLine = expected.substr(e, eEnd - e);
    if (actualLine != expectedLine) return "holds \"" + actualLine + "\", expected \"" + expectedLine + "\"";
    a = aEnd + 1;
    e = eEnd + 1;
  }
  return "";
}

// Loads what the database holds and returns its generation; the whole model must match it.
int loadedGeneration() {
  GameManager::resetInstance();
  GameManager* loaded = GameManager::getInstance();
  loaded->initialize();
  const int g = loaded->userStatus.coin;
  const std::string actual = save_generation::describe(loaded);

  GameManager::resetInstance();
  GameManager* expected = GameManager::getInstance();
  save_generation::apply(expected, g);
  EXPECT_EQ(firstDifference(actual, save_generation::describe(expected)), "")
      << "groups from different saves; the status is of save " << g;
  GameManager::resetInstance();
  return g;
}

TEST(SaveCrashTest, KilledSaveLeavesOneWholeSave) {
  testing_support::TempWritableDir dir;
  engine::setLogToStderr(false);
  ASSERT_TRUE(DatabaseSetup::initSqlite());
  const std::string dbPath = dir.path() + "tavisu.db";
  std::mt19937 random(20240510);
  std::uniform_int_distribution<int> killDelay(0, kMaxKillDelayMicroseconds);

  int lastGeneration = 0;
  int killedInTransaction = 0;
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready = -1;
    const pid_t pid = startChild(dir.path(), &ready);
    ASSERT_GT(pid, 0);
    const bool started = waitUntilReady(ready);
    if (started) usleep(static_cast<useconds_t>(killDelay(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready);
    ASSERT_TRUE(started) << "the child did not complete its first save";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

    killedInTransaction += engine::FileUtils::getInstance().isFileExist(dbPath + "-journal");
    ASSERT_EQ(integrityCheck(dbPath), "ok");
    const int g = loadedGeneration();
    EXPECT_GT(g, lastGeneration) << "a committed save was lost";
    lastGeneration = g;
  }
  engine::setLogToStderr(true);
  // Kills that all fell outside a transaction would prove nothing about it (a journal mode that
  // keeps no journal file reads 0 here too).
  EXPECT_GT(killedInTransaction, 0) << "no kill landed inside a save's transaction";
  std::printf("%d of %d kills interrupted a transaction; %d saves committed\n", killedInTransaction, kRounds,
              lastGeneration);
}

}  // namespace
