#pragma once
#include <cstdint>
#include <ctime>

namespace engine {

// Wall-clock time for game rules. Normally the system clock; tests and scripts can pin it to
// an instant, after which it moves only when advanced (the fixed-step frame loop advances it).
class Clock {
 public:
  static std::time_t now();          // Unix seconds
  static int64_t nowMilliseconds();  // Unix milliseconds

  static void setFixed(std::time_t unixSeconds);
  static void advance(double seconds);  // no effect while on the system clock
  static void useSystem();
  static bool isFixed();

  // Parses "YYYY-MM-DD HH:MM:SS" in local time; false when the text has another shape.
  static bool parseLocal(const char* text, std::time_t* out);
};

}  // namespace engine
