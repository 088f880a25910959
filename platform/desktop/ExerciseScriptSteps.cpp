#include "ExerciseScriptSteps.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ExerciseInvariants.h"
#include "Exerciser.h"
#include "ScriptRunner.h"
#include "Manager/GameRules.h"

using Args = std::vector<std::string>;

namespace {
bool toCount(const std::string& text, long max, long& out) {
  float value = 0;
  if (!ScriptRunner::parseNumber(text, value) || value < 0 || value > max || value != static_cast<long>(value)) {
    return false;
  }
  out = static_cast<long>(value);
  return true;
}

bool seedStep(const Args& a, std::string& error) {
  long seed = 0;
  if (a.size() != 1 || !toCount(a[0], 4294967295L, seed)) return error = "usage: seed N (0 to 4294967295)", false;
  GameRules::setGachaSeedSource(
      [generator = std::mt19937(static_cast<uint32_t>(seed))]() mutable { return static_cast<uint32_t>(generator()); });
  return true;
}

void checkAfterEverySteps(ScriptRunner& runner, ExerciseInvariants& invariants) {
  invariants.enable();
  // A scene that a script opens by name jumps there, wherever the game is.
  runner.setStepObserver([&invariants](const Args& words) {
    if (words[0] == "open") invariants.allowJump();
  });
  runner.setStepCheck([&invariants] {
    return invariants.violation().empty() ? std::string() : "invariant violated: " + invariants.violation();
  });
}
}  // namespace

void registerExerciseScriptSteps(ScriptRunner& runner, Harness& harness, DesktopHost& host,
                                 ExerciseInvariants& invariants) {
  runner.registerStep("seed", seedStep);
  runner.registerStep("invariants", [&runner, &invariants](const Args& a, std::string& error) {
    if (a.size() != 1 || a[0] != "on") return error = "usage: invariants on", false;
    checkAfterEverySteps(runner, invariants);
    return true;
  });
  runner.registerFrameStep("exercise", [&runner, &harness, &host, &invariants](const Args& a, std::string& error) {
    long seed = 0, events = 0;
    if (a.size() != 3 || !toCount(a[0], 4294967295L, seed) || !toCount(a[1], 100000000L, events)) {
      return error = "usage: exercise SEED EVENTS REPLAY_FILE", false;
    }
    Exerciser exerciser(runner, harness, host, invariants);
    const bool passed = exerciser.run(static_cast<uint32_t>(seed), static_cast<int>(events), a[2], error);
    std::printf("%s\n", exerciser.summary(static_cast<uint32_t>(seed)).c_str());
    std::fflush(stdout);
    return passed;
  });
}
