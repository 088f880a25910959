#include "Attempt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kStep = 30;  // a finger's move between two frames, in points

// One 64-bit number from the seed, stage and index: attempts do not depend on their order.
uint64_t mix(uint64_t seed, int stageKey, int index) {
  uint64_t x = seed ^ (static_cast<uint64_t>(stageKey) << 32) ^ static_cast<uint64_t>(index) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}
}  // namespace

Attempt AttemptMaker::make(int stageKey, int index) const {
  std::mt19937_64 random(mix(seed_, stageKey, index));
  auto uniform = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  auto whole = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const float low = field_.baseY + 4, high = field_.baseY + field_.height - 4;
  auto inBand = [&](engine::Vec2 p) {
    // Whole points, as a script writes them, so that a saved attempt replays exactly.
    return engine::Vec2(std::round(std::clamp(p.x, 4.f, field_.width - 4)), std::round(std::clamp(p.y, low, high)));
  };

  Attempt attempt;
  attempt.firstWaitFrames = whole(10, 120);
  const int strokes = whole(1, 3);
  for (int s = 0; s < strokes; ++s) {
    // Half of the first strokes go under the drop, where a player starts.
    const float cx = s == 0 && uniform(0, 1) < 0.5 ? static_cast<float>(field_.dropX + uniform(-200, 200))
                                                   : static_cast<float>(uniform(40, field_.width - 40));
    const float cy = static_cast<float>(uniform(low + 40, high - 40));
    std::vector<engine::Vec2> points;
    const int kind = whole(0, 3);
    if (kind == 3) {  // a bowl: a parabola open upwards
      const float half = static_cast<float>(uniform(80, 260)), depth = static_cast<float>(uniform(40, 220));
      const int n = std::max(3, static_cast<int>(2 * half / kStep));
      for (int i = 0; i <= n; ++i) {
        const float t = -1 + 2.f * i / n;
        points.push_back(inBand({cx + t * half, cy + depth * (t * t - 1)}));
      }
    } else {
      // 0 a ramp, 1 a shelf (nearly flat), 2 a wall (nearly upright)
      const double length = kind == 0 ? uniform(200, 600) : kind == 1 ? uniform(120, 360) : uniform(120, 400);
      double degrees = kind == 0 ? uniform(15, 50) : kind == 1 ? uniform(0, 8) : uniform(75, 90);
      if (uniform(0, 1) < 0.5) degrees = 180 - degrees;  // falling to the left or to the right
      const float dx = static_cast<float>(std::cos(degrees * kPi / 180) * length / 2);
      const float dy = static_cast<float>(std::sin(degrees * kPi / 180) * length / 2);
      const int n = std::max(2, static_cast<int>(length / kStep));
      for (int i = 0; i <= n; ++i) {
        const float t = -1 + 2.f * i / n;
        points.push_back(inBand({cx + t * dx, cy + t * dy}));
      }
    }
    attempt.strokes.push_back(points);
    attempt.waitsAfterStrokes.push_back(whole(2, 30));
  }
  attempt.waitsAfterStrokes.back() = whole(1, 240);  // the wait before the drop
  attempt.drops = uniform(0, 1) >= kNoDropShare;
  for (int c = 0; c < 3; ++c) attempt.shotDelays.push_back(whole(0, 150));
  return attempt;
}

std::string Attempt::script(const std::string& openArgs, const std::string& comment) const {
  std::string text = "# " + comment + "\nwait 3\nad close any\nopen " + openArgs + "\nframes " +
                     std::to_string(firstWaitFrames) + "\n";
  for (size_t s = 0; s < strokes.size(); ++s) {
    text += "stroke";
    for (const engine::Vec2& p : strokes[s]) text += " " + number(p.x) + " " + number(p.y);
    text += "\nframes " + std::to_string(waitsAfterStrokes[s]) + "\n";
  }
  if (drops) text += "tap //button_drop\n";
  return text + "wait 10\nexpect node //popupSuccess\nquit\n";
}
