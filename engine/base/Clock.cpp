/*
 * Supplies the current time either from the system clock or from a pinned instant, chosen by one
 * flag in state that the functions share. Seconds are derived from the millisecond reading, so
 * both follow the same source.
 */
#include "base/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
struct State {
  bool fixed = false;
  int64_t fixedMicroseconds = 0;  // integral, so frame-by-frame advances add up exactly
};
State& state() {
  static State s;
  return s;
}
}  // namespace

int64_t Clock::nowMilliseconds() {
  if (state().fixed) return state().fixedMicroseconds / 1000;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::time_t Clock::now() { return static_cast<std::time_t>(nowMilliseconds() / 1000); }

void Clock::setFixed(std::time_t unixSeconds) {
  state().fixed = true;
  state().fixedMicroseconds = static_cast<int64_t>(unixSeconds) * 1000000;
}

void Clock::advance(double seconds) {
  // A step of 1/60 s adds 16667 microseconds, so three steps read as 50 ms.
  if (state().fixed) state().fixedMicroseconds += std::llround(seconds * 1e6);
}

void Clock::useSystem() { state().fixed = false; }

bool Clock::isFixed() { return state().fixed; }

bool Clock::parseLocal(const char* text, std::time_t* out) {
  std::tm tm{};
  int consumed = 0;
  // %n is not counted among the 6 fields; it marks where parsing stopped, so trailing text is
  // refused.
  if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                  &tm.tm_sec, &consumed) != 6 ||
      text[consumed] != '\0') {
    return false;
  }
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // Lets mktime decide whether daylight saving applies.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return false;
  *out = t;
  return true;
}

}  // namespace engine
