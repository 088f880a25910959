#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "base/Geometry.h"

// Writes the touches of a play as script steps with their frame timing, so that a stage
// cleared by hand in the window can be kept as its stored solution. Only the first finger
// counts, as in the game. A touch becomes `tap X Y` (one frame down), `hold X Y S` (down
// without moving) or `stroke ...` (one point a frame, as the step replays it); the frames
// between touches become `frames N`, so the replay runs the same frames as the play.
class TouchRecorder {
 public:
  explicit TouchRecorder(std::ostream& out) : out_(out) {}
  void began(int pointer, const engine::Vec2& p);
  void moved(int pointer, const engine::Vec2& p);
  void ended(int pointer, const engine::Vec2& p);
  // Before every frame.
  void frame();
  // A step that is not a touch (`open stage 3`), written after the idle frames before it.
  void step(const std::string& line);
  // Forgets the frames counted so far (the loading screen, whose length varies).
  void resetIdle() { idleFrames_ = 0; }
  void finish();

 private:
  void flushIdle();
  void writeTouch();

  std::ostream& out_;
  int pointer_ = -1;
  bool down_ = false;
  bool ending_ = false;  // the frame after the release belongs to the touch's step
  int idleFrames_ = 0;
  engine::Vec2 latest_;
  std::vector<engine::Vec2> points_;  // one per frame while down
};
