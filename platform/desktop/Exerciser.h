#pragma once
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ExerciseReplay.h"
#include "base/Geometry.h"

class DesktopHost;
class ExerciseInvariants;
class Harness;
class ScriptRunner;

// Plays the game with seeded random input for a number of events: taps on random points and on
// the widgets shown, strokes, drags, holds, keys, the wheel, background and foreground, clock
// jumps, typing, and the player's answers to the shell's dialogs, ads and videos. Each event is
// a script step run through the runner, so the steps that ran, written as they run, replay the
// run as a script; the invariants are checked after every frame, and the first violation ends
// the run. See docs/exerciser.md.
class Exerciser {
 public:
  struct Figures {
    int events = 0;   // steps that ran
    int refused = 0;  // drawn steps that a step refused (a touch under the text field...), not run
    long frames = 0;
    double seconds = 0;
    std::set<std::string> scenes;
    int cleared = 0, failed = 0;  // stage plays that ended so
    long baselineRssKb = 0, peakRssKb = 0;
    std::vector<long> rssKb;  // sampled every kMemorySampleEvents events
  };

  // A shown widget that takes touches: its centre and box on the screen.
  struct Target {
    engine::Vec2 centre;
    engine::Rect box;
    bool enabled = false;
  };

  Exerciser(ScriptRunner& runner, Harness& harness, DesktopHost& host, ExerciseInvariants& invariants);

  // From the start of the game (or wherever it is): true when `events` events ran without a
  // violation. The steps go to `replayPath` as they run; `error` names the violation.
  bool run(uint32_t seed, int events, const std::string& replayPath, std::string& error);
  const Figures& figures() const { return figures_; }
  // A one-line summary of the figures.
  std::string summary(uint32_t seed) const;
  // The resident memory of this process, in KiB (0 where unknown).
  static long residentKb();

 private:
  bool runStep(const std::string& step, std::string& error);
  std::string nextStep();
  std::string overlayStep();
  std::string touchStep();
  std::string tapOnWidget();
  std::string strokeStep(bool drag);
  std::string strokeAcrossEnemy();
  std::string fingersStep();
  engine::Vec2 besideOf(const engine::Rect& box);
  std::string clockJump();
  std::string openStep();
  std::vector<Target> widgetTargets(bool enabledOnly) const;
  engine::Vec2 randomPoint(bool inField);
  int below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  bool checkMemory(std::string& error);

  ScriptRunner& runner_;
  Harness& harness_;
  DesktopHost& host_;
  ExerciseInvariants& invariants_;
  std::mt19937 random_;
  ExerciseReplay replay_;
  Figures figures_;
  std::string repeat_;  // a step to run again next
};
