/*
 * Keeps pending notifications sorted by due time, so delivery only has to look at the front of the
 * list. Scheduling, cancelling and delivering change the list in memory and set a flag;
 * writeChangedList() turns any number of such changes into one write of the file. The file is
 * output only: initialize() starts empty and does not read it.
 */
#include "host/LocalNotificationScheduler.h"

#include <picojson.h>

#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "host/LocalTime.h"
#include "host/ProcessLauncher.h"

namespace {
// Longer delays than this are kept at this: a notification ten years away is as good as never.
constexpr double kLongestDelaySeconds = 10.0 * 365 * 24 * 3600;
constexpr char kNotifier[] = "notify-send";
}  // namespace

LocalNotificationScheduler::~LocalNotificationScheduler() { writeChangedList(); }

void LocalNotificationScheduler::initialize() {
  entries_.clear();
  // Marked as changed so that a list file left by an earlier run is overwritten even if nothing
  // gets scheduled.
  listChanged_ = true;
}

void LocalNotificationScheduler::schedule(float seconds, const std::string& text, int id) {
  // NaN has to be turned away before the clamp, whose comparisons cannot order it.
  if (std::isnan(seconds)) {
    engine::log("host: notification %d not scheduled: its delay is not a number", id);
    return;
  }
  // A negative delay becomes 0 and is due at the next deliverDue(); infinity becomes the cap,
  // which keeps the conversion to int64_t milliseconds in range.
  double delay = std::min(std::max(static_cast<double>(seconds), 0.0), kLongestDelaySeconds);
  if (delay != seconds) engine::log("host: notification %d delay %g s taken as %.0f s", id, seconds, delay);
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                 entries_.end());
  Entry entry{id, text, engine::Clock::nowMilliseconds() + static_cast<int64_t>(delay * 1000.0)};
  // Inserting after entries with an equal due time keeps those in the order they were scheduled.
  // With 1000, 2000 and 2000 listed, a new 2000 goes last.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry,
                             [](const Entry& a, const Entry& b) { return a.dueMilliseconds < b.dueMilliseconds; });
  entries_.insert(at, entry);
  engine::log("host: notification %d scheduled in %.0f s", id, delay);
  listChanged_ = true;
}

void LocalNotificationScheduler::cancelAll() {
  if (!entries_.empty()) engine::log("host: %zu notifications cancelled", entries_.size());
  entries_.clear();
  listChanged_ = true;
}

void LocalNotificationScheduler::deliverDue() {
  const int64_t now = engine::Clock::nowMilliseconds();
  size_t due = 0;
  while (due < entries_.size() && entries_[due].dueMilliseconds <= now) ++due;
  if (due == 0) return;
  // The due entries are copied out and removed before the first is shown, so the loop does not
  // depend on entries_.
  std::vector<Entry> delivered(entries_.begin(), entries_.begin() + due);
  entries_.erase(entries_.begin(), entries_.begin() + due);
  listChanged_ = true;
  for (const Entry& entry : delivered) deliver(entry);
}

void LocalNotificationScheduler::deliver(const Entry& entry) {
  if (!launcher_.isAvailable(kNotifier)) {
    engine::log("host: notification %d due (no notification service): %s", entry.id, entry.text.c_str());
    return;
  }
  engine::log("host: notification %d shown: %s", entry.id, entry.text.c_str());
  // "--" so that a text beginning with '-' is not read as an option.
  launcher_.spawn({kNotifier, "--app-name=tavisu", "--", "tavisu", entry.text});
}

void LocalNotificationScheduler::writeChangedList() {
  if (!listChanged_) return;
  listChanged_ = false;
  writeList();
}

void LocalNotificationScheduler::writeList() const {
  picojson::array list;
  for (const Entry& entry : entries_) {
    picojson::object item;
    item["id"] = picojson::value(static_cast<int64_t>(entry.id));
    item["text"] = picojson::value(entry.text);
    // Whole seconds are enough for the listing: 1999 ms is written as second 1.
    item["due"] = picojson::value(formatLocalTime(entry.dueMilliseconds / 1000, "%Y-%m-%d %H:%M:%S"));
    list.push_back(picojson::value(item));
  }
  const std::string path = engine::FileUtils::getInstance().getWritablePath() + kListFile;
  if (!engine::FileUtils::getInstance().writeStringToFile(picojson::value(list).serialize(true), path)) {
    engine::log("host: cannot write the notification list %s", path.c_str());
  }
}
