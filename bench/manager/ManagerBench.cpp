// Saving and loading the player's progress at the size of a full game.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ScratchDatabase.h"

#include "Database/DatabaseSetup.h"
#include "Manager/GameManager.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {
using bench_support::ScratchDatabase;

constexpr int kStages = 100;

// The round shifts the flags so that successive saves carry different data. Stage 1 is cleared in
// round 1 (2 is even) with its second coin missing (2 is not a multiple of 3); in round 2 the sum
// is 3 and both flags flip.
void fillProgress(GameManager* m, int round) {
  for (int id = 1; id <= kStages; ++id) {
    m->userStages[id] = UserStage{id, (id + round) % 2 == 0, {{1, true}, {2, (id + round) % 3 == 0}}};
  }
  m->userStatus.coin = round;
  m->setDirty(UserDataType::kUserStage);
  m->setDirty(UserDataType::kUserStatus);
}

void BM_SaveHundredStagesAndStatus(benchmark::State& state) {
  ScratchDatabase database;
  GameManager::resetInstance();
  GameManager* m = GameManager::getInstance();
  m->initialize();
  int round = 0;
  for (auto _ : state) {
    // Changing the records in memory is left out of the time, which leaves the save alone.
    state.PauseTiming();
    fillProgress(m, ++round);
    state.ResumeTiming();
    m->saveData();
  }
  // A group still marked dirty after the last save is taken as a save that did not go through.
  if (m->isDirty(UserDataType::kUserStatus)) state.SkipWithError("the save failed");
  GameManager::resetInstance();
}
BENCHMARK(BM_SaveHundredStagesAndStatus)->Unit(benchmark::kMillisecond);

void BM_InitializeWithHundredStages(benchmark::State& state) {
  ScratchDatabase database;
  GameManager::resetInstance();
  fillProgress(GameManager::getInstance(), 1);
  GameManager::getInstance()->saveData();
  for (auto _ : state) {
    // Dropping the instance makes each load start from an empty model; the cost of the reset is
    // part of the time.
    GameManager::resetInstance();
    GameManager::getInstance()->initialize();
  }
  if (GameManager::getInstance()->userStages.size() != kStages) state.SkipWithError("the load failed");
  GameManager::resetInstance();
}
BENCHMARK(BM_InitializeWithHundredStages)->Unit(benchmark::kMillisecond);

}  // namespace
