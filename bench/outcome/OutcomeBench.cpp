// Recording a clear (the records and their save) against the model's plain save of the same
// record groups: the rules around the save should cost next to nothing.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ScratchDatabase.h"

#include "Database/DatabaseSetup.h"
#include "Game/Outcome/StageOutcome.h"
#include "Manager/GameManager.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {
using bench_support::ScratchDatabase;

constexpr int kStages = 100;
constexpr int kCleared = 5;
const CoinFlags kCollected{{1, true}, {2, true}, {3, false}};

// A full game's progress with four stages of area 1 cleared, so that clearing stage 5 opens
// area 2 and changes the status, the areas and the stages.
GameManager* freshModel() {
  GameManager::resetInstance();
  GameManager* m = GameManager::getInstance();
  m->initialize();
  m->gameMaster.requiredStageClearCountForNextArea = 5;
  for (int id = 1; id <= kStages; ++id) m->stages[id] = Stage{id};
  for (int a = 1; a <= kStages / 9 + 1; ++a) m->areas[a] = Area{a, 50, a % 6};
  for (int id = 1; id <= kStages; ++id) m->userStages[id] = UserStage{id, id < kCleared, {{1, true}}};
  m->userStatus.tutorialStep = 5;
  return m;
}

void resetClear(GameManager* m) {
  m->userStages[kCleared] = UserStage{kCleared, false, {{1, true}}};
  m->userAreas.erase(2);
}

void BM_RecordClear(benchmark::State& state) {
  ScratchDatabase database;
  GameManager* m = freshModel();
  const StageOutcome outcome(CurrentStage{StageType::kNormal, kCleared}, {{1, true}});
  for (auto _ : state) {
    state.PauseTiming();
    resetClear(m);
    state.ResumeTiming();
    outcome.updateUserData(kCollected, outcome.canOpenNextArea(), false);
    m->saveData();
  }
  if (m->isDirty(UserDataType::kUserStage)) state.SkipWithError("the save failed");
  GameManager::resetInstance();
}
BENCHMARK(BM_RecordClear)->Unit(benchmark::kMicrosecond);

// The same records changed by hand and the same three groups saved.
void BM_PlainSaveOfTheSameGroups(benchmark::State& state) {
  ScratchDatabase database;
  GameManager* m = freshModel();
  for (auto _ : state) {
    state.PauseTiming();
    resetClear(m);
    state.ResumeTiming();
    m->userStatus.coin += 51;
    m->userAreas[2] = UserArea{2, true};
    m->userStages[kCleared] = UserStage{kCleared, true, kCollected};
    for (UserDataType type : {UserDataType::kUserStatus, UserDataType::kUserArea, UserDataType::kUserStage}) {
      m->setDirty(type);
    }
    m->saveData();
  }
  if (m->isDirty(UserDataType::kUserStage)) state.SkipWithError("the save failed");
  GameManager::resetInstance();
}
BENCHMARK(BM_PlainSaveOfTheSameGroups)->Unit(benchmark::kMicrosecond);

}  // namespace
