#pragma once
#include <string>

// The game's rules of stages and time that need no model. Stateless; times are Unix seconds
// and "now" is engine::Clock::now().
class GameUtil {
 public:
  static constexpr int kStagesPerArea = 9;

  // Stages 9(a-1)+1 .. 9a form area a.
  static int getAreaId(int stageId);
  // "%Y-%m-%d %H:%M:%S" read as local time; 0 when the text has another shape.
  static long convertDate(const std::string& text);
  // t - now, saturated to the int range.
  static int getSeconds(long t);
  // convertDate(start) <= now <= convertDate(end).
  static bool isValidDate(const std::string& start, const std::string& end);
  // "あと<n><unit>": minutes rounded up below an hour, then hours, then days.
  static std::string getLeftTimeMessage(long seconds);
  // `value` clamped to the int range.
  static int saturate(long long value);
};
