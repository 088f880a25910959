#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ProcessLauncher;

// Local notifications while the game runs: each is listed in "local_notifications.json" in the
// writable directory from when it is scheduled until it is due or cancelled, and shown through
// notify-send when it comes due (only listed where there is no notification service). Times
// follow the engine's clock, so a pinned clock drives them in scripts and tests. The list file
// only shows what is scheduled (the notifications live in this process), so it is written once a
// frame when it changed, not at each of the changes a background makes in a row.
class LocalNotificationScheduler {
 public:
  struct Entry {
    int id = 0;
    std::string text;
    int64_t dueMilliseconds = 0;
  };
  static constexpr const char* kListFile = "local_notifications.json";

  explicit LocalNotificationScheduler(ProcessLauncher& launcher) : launcher_(launcher) {}
  ~LocalNotificationScheduler();  // writes a change not yet written

  // Starts an empty list.
  void initialize();
  // `seconds` from now; replaces a scheduled one of the same id.
  void schedule(float seconds, const std::string& text, int id);
  void cancelAll();
  // Shows and unlists every notification that has come due, earliest first.
  void deliverDue();
  // Writes the list file if anything changed since it was last written.
  void writeChangedList();
  const std::vector<Entry>& scheduled() const { return entries_; }

 private:
  void writeList() const;
  void deliver(const Entry& entry);

  ProcessLauncher& launcher_;
  std::vector<Entry> entries_;
  bool listChanged_ = false;
};
