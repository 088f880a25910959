#pragma once
#include <optional>
#include <string>
#include <vector>

// Analytics screens and events, and the tracking kit's calls, appended as JSON lines to
// "analytics.jsonl" in the writable directory. Events are also kept for scripts to expect.
class AnalyticsRecorder {
 public:
  struct Event {
    std::string category;
    std::string action;
    std::string label;
  };
  static constexpr const char* kLogFile = "analytics.jsonl";

  void screen(const std::string& name);
  void event(const std::string& category, const std::string& action, const std::string& label);
  void tracking(const std::string& call, const std::vector<std::string>& args);

  const std::vector<Event>& events() const { return events_; }
  // Whether an event of `category` (and `action`, when given) has been sent.
  bool hasEvent(const std::string& category, const std::optional<std::string>& action) const;

 private:
  std::vector<Event> events_;
};
