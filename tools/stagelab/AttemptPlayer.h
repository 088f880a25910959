#pragma once
#include <string>

#include "Attempt.h"

class Harness;
class GameScene;

// Plays attempts in the running game: opens the stage through the scene registry (as the
// script step `open` does), hands the strokes to the play scene's touch handlers one move a
// frame and drops and shoots through the scene's buttons' handlers, with the frame timing of
// the script steps `stroke` and `tap`, so that a saved attempt replays the same way.
class AttemptPlayer {
 public:
  struct Outcome {
    bool opened = false;
    bool cleared = false;
    bool allCoins = false;  // every coin of the stage taken (a stage without coins: false)
  };
  static constexpr int kPlayFrames = 12 * 60;  // after the drop, or after the strokes without one
  static constexpr int kRestFrames = 3 * 60;   // a ball that has not moved this long ends the try

  explicit AttemptPlayer(Harness& harness) : harness_(harness) {}
  // kind "stage" or "event"; the stage's coin record is forgotten first, so every coin is there.
  Outcome play(const std::string& kind, int id, const Attempt& attempt);
  // Where the ball drops in that stage (its character's x); the middle when it cannot open.
  float dropX(const std::string& kind, int id);

 private:
  GameScene* open(const std::string& kind, int id);
  void stroke(GameScene& play, const std::vector<engine::Vec2>& points);
  // Frames until the stage ends, the ball rests or `limit` runs out; shoots from loaded cannons.
  void run(GameScene& play, const Attempt& attempt, int limit);
  Harness& harness_;
};
