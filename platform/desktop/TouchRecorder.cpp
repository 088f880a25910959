/*
 * Turns pointer callbacks into replayable script lines by sampling the finger once per frame.
 * Presses and moves only update the latest position; frame() adds it as a point while the finger
 * is down and otherwise counts idle frames, which are written before the next touch, step or
 * closing line.
 */
#include "TouchRecorder.h"

#include <cstdio>

namespace {
std::string point(const engine::Vec2& p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
  return text;
}
}  // namespace

void TouchRecorder::began(int pointer, const engine::Vec2& p) {
  if (down_) return;  // a second finger
  flushIdle();
  pointer_ = pointer;
  down_ = true;
  latest_ = p;
  points_.clear();
}

void TouchRecorder::moved(int pointer, const engine::Vec2& p) {
  if (down_ && pointer == pointer_) latest_ = p;
}

void TouchRecorder::ended(int pointer, const engine::Vec2& p) {
  if (!down_ || pointer != pointer_) return;
  down_ = false;
  if (points_.empty()) points_.push_back(p);  // released before any frame ran
  writeTouch();
  ending_ = true;
}

void TouchRecorder::frame() {
  if (down_) {
    points_.push_back(latest_);
  } else if (ending_) {
    ending_ = false;
  } else {
    ++idleFrames_;
  }
}

void TouchRecorder::step(const std::string& line) {
  flushIdle();
  out_ << line << '\n';
}

void TouchRecorder::flushIdle() {
  if (idleFrames_ > 0) out_ << "frames " << idleFrames_ << '\n';
  idleFrames_ = 0;
}

void TouchRecorder::writeTouch() {
  bool still = true;
  for (const engine::Vec2& p : points_) still = still && p.x == points_.front().x && p.y == points_.front().y;
  if (points_.size() == 1) {
    out_ << "tap " << point(points_.front()) << '\n';
  } else if (still) {
    char seconds[32];
    // Each frame left one point and 60 frames make a second, so 90 points become 1.5.
    std::snprintf(seconds, sizeof seconds, "%g", points_.size() / 60.0);
    out_ << "hold " << point(points_.front()) << ' ' << seconds << '\n';
  } else {
    out_ << "stroke";
    for (const engine::Vec2& p : points_) out_ << ' ' << point(p);
    out_ << '\n';
  }
  out_.flush();
}

void TouchRecorder::finish() {
  // A finger still down is released at its last position, so its touch is written before the
  // closing line.
  if (down_) ended(pointer_, latest_);
  flushIdle();
  out_ << "# Recorded touches end here: add the expectations (the stage won) and quit.\n";
  out_.flush();
}
