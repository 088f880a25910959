// A process that records a clear is killed at random moments; the database must then pass its
// integrity check and hold either the progress before the clear or the whole clear.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSetup.h"
#include "Database/SqlCipher.h"
#include "Game/Outcome/StageOutcome.h"
#include "Manager/GameManager.h"
#include "DatabaseCheck.h"
#include "TestSupport.h"
#include "base/FileUtils.h"

namespace {
using testing_support::integrityCheck;

constexpr int kRounds = 40;
constexpr int kCleared = 5;  // the stage whose clear opens area 2

GameManager& model() { return *GameManager::getInstance(); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Four stages of area 1 cleared, the cannon tutorial due, 100 coins.
void saveProgressBeforeTheClear() {
  GameManager::resetInstance();
  model().initialize();
  for (int s = 1; s < kCleared; ++s) model().userStages[s] = UserStage{s, true, {{1, true}}};
  model().userStatus.coin = 100;
  model().userStatus.tutorialStep = 4;
  for (UserDataType type : {UserDataType::kUserStage, UserDataType::kUserStatus}) model().setDirty(type);
  model().saveData();
  GameManager::resetInstance();
}

// What the child does: load, record the clear as the result screen does, tell the parent on
// `ready` that the save begins, save, end.
[[noreturn]] void recordClearAndExit(int ready) {
  GameManager::resetInstance();
  GameManager& m = model();
  m.initialize();
  m.gameMaster.requiredStageClearCountForNextArea = 5;
  for (int s = 1; s <= 18; ++s) m.stages[s] = Stage{s};
  m.areas[2] = Area{2, 50, 1};
  StageOutcome outcome(CurrentStage{StageType::kNormal, kCleared}, {});
  outcome.updateUserData({{1, true}, {2, true}, {3, false}}, outcome.canOpenNextArea(), true);
  const char mark = 's';
  if (write(ready, &mark, 1) != 1) _exit(2);
  m.saveData();
  _exit(0);
}

// "before", "after", or a description of a mixed state.
std::string loadedState() {
  GameManager::resetInstance();
  GameManager& m = model();
  m.initialize();
  auto stage = m.userStages.find(kCleared);
  const bool cleared = stage != m.userStages.end() && stage->second.isClear;
  auto area = m.userAreas.find(2);
  const bool opened = area != m.userAreas.end() && area->second.isOpened;
  const int coin = m.userStatus.coin, step = m.userStatus.tutorialStep;
  GameManager::resetInstance();
  if (!cleared && !opened && coin == 100 && step == 4) return "before";
  if (cleared && opened && coin == 152 && step == 5) return "after";
  return "mixed: cleared " + std::to_string(cleared) + ", area open " + std::to_string(opened) + ", coin " +
         std::to_string(coin) + ", tutorial " + std::to_string(step);
}

// A child recording the clear; *ready reads one byte when its save begins.
pid_t startChild(int* ready) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    recordClearAndExit(fds[1]);
  }
  close(fds[1]);
  *ready = fds[0];
  return pid;
}

bool waitUntilSaving(int ready) {
  char mark = 0;
  return read(ready, &mark, 1) == 1;
}

TEST(ClearCrashTest, KilledClearLeavesTheStateBeforeOrTheWholeClear) {
  testing_support::TempWritableDir dir;
  engine::setLogToStderr(false);
  ASSERT_TRUE(DatabaseSetup::initSqlite());
  const std::string dbPath = dir.path() + "tavisu.db";
  saveProgressBeforeTheClear();
  const std::string before = readFile(dbPath);
  ASSERT_FALSE(before.empty());

  // One unhurried run tells how long the clear's save takes, so that the kills spread over all of it.
  int ready = -1;
  const pid_t timed = startChild(&ready);
  ASSERT_GT(timed, 0);
  ASSERT_TRUE(waitUntilSaving(ready));
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  waitpid(timed, &status, 0);
  close(ready);
  const auto runMicroseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(loadedState(), "after");

  std::mt19937 random(20241224);
  // The commit comes early in the save (its end is closing and syncing), so the kills spread over
  // its first part: before the transaction, inside it and after the commit all get their share.
  std::uniform_int_distribution<long> killDelay(0, runMicroseconds * 2 / 5);
  int befores = 0, afters = 0, inTransaction = 0;
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::remove((dbPath + "-journal").c_str());
    writeFile(dbPath, before);
    const pid_t pid = startChild(&ready);
    ASSERT_GT(pid, 0);
    const bool saving = waitUntilSaving(ready);
    if (saving) usleep(static_cast<useconds_t>(killDelay(random)));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    close(ready);
    ASSERT_TRUE(saving) << "the child never reached its save";

    inTransaction += engine::FileUtils::getInstance().isFileExist(dbPath + "-journal");
    ASSERT_EQ(integrityCheck(dbPath), "ok");
    const std::string state = loadedState();
    befores += state == "before";
    afters += state == "after";
    EXPECT_TRUE(state == "before" || state == "after") << state;
  }
  engine::setLogToStderr(true);
  // Kills that all fell outside the transaction would prove nothing about it (a journal mode that
  // keeps no journal file reads 0 here too).
  EXPECT_GT(inTransaction, 0) << "no kill landed inside the clear's transaction";
  std::printf(
      "a clear's save takes %ld us; %d kills left the state before it, %d the whole clear; %d interrupted the "
      "transaction\n",
      static_cast<long>(runMicroseconds), befores, afters, inTransaction);
}

}  // namespace
