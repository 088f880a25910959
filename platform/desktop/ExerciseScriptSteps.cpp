/*
 * Registers the steps that let a script seed the game's draws, press two fingers, switch on the
 * invariant checks and start a random run. Handlers test their words first and refuse bad ones
 * with a usage line before they change anything. The lambdas hold the runner, harness, host and
 * invariants by reference, so these must outlive the registered steps. A random run calls "seed"
 * and "invariants on" through the same runner, so all are registered together.
 */
#include "ExerciseScriptSteps.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ExerciseInvariants.h"
#include "Exerciser.h"
#include "Harness.h"
#include "ScriptRunner.h"
#include "Manager/GameRules.h"

using Args = std::vector<std::string>;

namespace {
// Leaves `out` alone on a refusal, so a caller's default survives. "2.5" is refused since it
// differs from its whole part 2, and the range is tested before the cast.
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
  // The generator lives in the lambda, mutable so that each call moves on along the sequence.
  GameRules::setGachaSeedSource(
      [generator = std::mt19937(static_cast<uint32_t>(seed))]() mutable { return static_cast<uint32_t>(generator()); });
  return true;
}

// Two fingers at once, as a player presses two buttons together or taps while drawing: both
// down in one frame, held N frames (default 1), both up in one frame.
bool fingersStep(ScriptRunner& runner, Harness& harness, const Args& a, std::string& error) {
  constexpr int kPointers[2] = {2, 3};  // beside the one pointer of the other touch steps
  float v[4] = {};
  long frames = 1;
  bool ok = a.size() == 4 || a.size() == 5;
  for (size_t i = 0; ok && i < 4; ++i) ok = ScriptRunner::parseNumber(a[i], v[i]);
  if (ok && a.size() == 5) ok = toCount(a[4], static_cast<long>(Harness::kMaxSeconds * 60), frames) && frames >= 1;
  if (!ok) return error = "usage: fingers X1 Y1 X2 Y2 [N] (N frames, 1 to 5184000)", false;
  const engine::Vec2 points[2] = {engine::Vec2(v[0], v[1]), engine::Vec2(v[2], v[3])};
  // Both points are checked before either finger goes down: a refused step leaves no finger
  // pressed, and the exerciser can cut it from the replay.
  if (!runner.uncovered(points[0], error) || !runner.uncovered(points[1], error)) return false;
  for (int i = 0; i < 2; ++i) harness.touchBegan(kPointers[i], points[i]);
  harness.frames(static_cast<int>(frames));
  for (int i = 0; i < 2; ++i) harness.touchEnded(kPointers[i], points[i]);
  harness.frame();
  return true;
}

void checkAfterEverySteps(ScriptRunner& runner, ExerciseInvariants& invariants) {
  invariants.enable();
  // A scene that a script opens by name jumps there, wherever the game is.
  runner.setStepObserver([&invariants](const Args& words) {
    if (words[0] == "open") invariants.allowJump();
  });
  // An empty string means the step passed.
  runner.setStepCheck([&invariants] {
    return invariants.violation().empty() ? std::string() : "invariant violated: " + invariants.violation();
  });
}
}  // namespace

void registerExerciseScriptSteps(ScriptRunner& runner, Harness& harness, DesktopHost& host,
                                 ExerciseInvariants& invariants) {
  runner.registerStep("seed", seedStep);
  runner.registerFrameStep("fingers", [&runner, &harness](const Args& a, std::string& error) {
    return fingersStep(runner, harness, a, error);
  });
  runner.registerStep("invariants", [&runner, &invariants](const Args& a, std::string& error) {
    if (a.size() != 1 || a[0] != "on") return error = "usage: invariants on", false;
    checkAfterEverySteps(runner, invariants);
    return true;
  });
  runner.registerFrameStep("exercise", [&runner, &harness, &host, &invariants](const Args& a, std::string& error) {
    long seed = 0, events = 0;
    // The bound on events fits an int, so the cast below loses nothing.
    if (a.size() != 3 || !toCount(a[0], 4294967295L, seed) || !toCount(a[1], 100000000L, events)) {
      return error = "usage: exercise SEED EVENTS REPLAY_FILE", false;
    }
    Exerciser exerciser(runner, harness, host, invariants);
    const bool passed = exerciser.run(static_cast<uint32_t>(seed), static_cast<int>(events), a[2], error);
    // Printed for a failed run too, and flushed so that it shows even if the process dies later.
    std::printf("%s\n", exerciser.summary(static_cast<uint32_t>(seed)).c_str());
    std::fflush(stdout);
    return passed;
  });
}
