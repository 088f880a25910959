/*
 * Records screens, events and tracking calls by appending one JSON object per call to the log
 * file. All three go through append(), which adds the time; events are also kept in memory, where
 * hasEvent() searches them.
 */
#include "host/AnalyticsRecorder.h"

#include <picojson.h>

#include "base/Clock.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "host/LocalTime.h"

namespace {
// Takes the object by value to add the time to it. A failed write is only logged, so an event
// stays findable in memory even when its line is lost.
void append(picojson::object line) {
  line["time"] = picojson::value(formatLocalTime(engine::Clock::now(), "%Y-%m-%d %H:%M:%S"));
  const std::string path = engine::FileUtils::getInstance().getWritablePath() + AnalyticsRecorder::kLogFile;
  if (!engine::FileUtils::getInstance().appendStringToFile(picojson::value(line).serialize() + "\n", path)) {
    engine::log("host: cannot append to %s", path.c_str());
  }
}
}  // namespace

void AnalyticsRecorder::screen(const std::string& name) {
  engine::log("host: analytics screen %s", name.c_str());
  append({{"type", picojson::value("screen")}, {"name", picojson::value(name)}});
}

void AnalyticsRecorder::event(const std::string& category, const std::string& action, const std::string& label) {
  engine::log("host: analytics event %s / %s / %s", category.c_str(), action.c_str(), label.c_str());
  events_.push_back({category, action, label});
  append({{"type", picojson::value("event")},
          {"category", picojson::value(category)},
          {"action", picojson::value(action)},
          {"label", picojson::value(label)}});
}

void AnalyticsRecorder::tracking(const std::string& call, const std::vector<std::string>& args) {
  picojson::array values;
  for (const auto& arg : args) values.push_back(picojson::value(arg));
  append({{"type", picojson::value("tracking")}, {"call", picojson::value(call)}, {"args", picojson::value(values)}});
}

// Without an action any event of the category matches; an empty action string matches only events
// whose action is empty.
bool AnalyticsRecorder::hasEvent(const std::string& category, const std::optional<std::string>& action) const {
  for (const Event& event : events_) {
    if (event.category == category && (!action || event.action == *action)) return true;
  }
  return false;
}
