/*
 * Derives areas, time windows and countdown labels from stage numbers and times. Values narrowed
 * to int pass through saturate, so extremes clamp instead of wrapping.
 */
#include "Util/GameUtil.h"

#include <climits>
#include <cstdio>
#include <ctime>

#include "base/Clock.h"
#include "base/Log.h"

int GameUtil::saturate(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Widened first so that INT_MIN - 1 cannot overflow; stage 9 gives 8 / 9 + 1 = 1, stage 10 gives
// 2.
int GameUtil::getAreaId(int stageId) { return saturate((static_cast<long long>(stageId) - 1) / kStagesPerArea + 1); }

long GameUtil::convertDate(const std::string& text) {
  std::tm tm{};
  const char* rest = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
  if (rest == nullptr || *rest != '\0') return 0;
  tm.tm_isdst = -1;  // the zone decides whether summer time applies
  return static_cast<long>(std::mktime(&tm));
}

int GameUtil::getSeconds(long t) {
  return saturate(static_cast<long long>(t) - static_cast<long long>(engine::Clock::now()));
}

bool GameUtil::isValidDate(const std::string& start, const std::string& end) {
  const long now = static_cast<long>(engine::Clock::now());
  // An unreadable start becomes 0 and counts as begun; an unreadable end counts as past.
  return convertDate(start) <= now && now <= convertDate(end);
}

std::string GameUtil::getLeftTimeMessage(long seconds) {
  // The 59 also shifts the unit limits: 61 seconds give 120 / 60 = 2 minutes, 3541 already give 1
  // hour.
  const long long b = static_cast<long long>(seconds) + 59;
  long long count;
  const char* unit;
  if (b < 3600) {
    count = b / 60;
    unit = "分";
  } else if (b <= 86399) {
    count = b / 3600;
    unit = "時間";
  } else {
    count = b / 86400;
    unit = "日";
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "あと%d%s", saturate(count), unit);
  return buffer;
}
