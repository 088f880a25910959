#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Geometry.h"

// One generated try at a stage, as a player would make it: a wait, one to three strokes, a
// wait and the drop (or no drop at all), and for each cannon the ball enters a delay before
// the shot. Frame counts hold from the stage's opening, as in a stored solution.
struct Attempt {
  int firstWaitFrames = 30;
  std::vector<std::vector<engine::Vec2>> strokes;
  std::vector<int> waitsAfterStrokes;  // frames after each stroke
  bool drops = true;
  std::vector<int> shotDelays;  // frames from a cannon's catch to the shot, one per catch (the last repeats)

  // The attempt as a script that replays it through the real binary (docs/scripts.md).
  std::string script(const std::string& openArgs, const std::string& comment) const;
};

// Draws attempts from a seed: the same seed, stage and index give the same attempt on any
// machine and in any worker.
class AttemptMaker {
 public:
  struct Field {
    float baseY = 360;  // the drawable band is baseY < y < baseY + height
    float height = 1056;
    float width = 960;
    float dropX = 480;  // where the ball falls from
  };
  static constexpr double kNoDropShare = 0.2;

  AttemptMaker(uint64_t seed, const Field& field) : seed_(seed), field_(field) {}
  Attempt make(int stageKey, int index) const;

 private:
  uint64_t seed_;
  Field field_;
};
