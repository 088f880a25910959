/*
 * Drives per-frame callbacks and timers from update(), which first runs the functions queued for
 * the main thread, then the frame steps by ascending priority, then the timers. Callbacks may add
 * or remove entries while the lists are being walked, so during the walk a removal only sets a
 * flag and an addition goes to the end. purge() then drops the flagged entries and restores the
 * priority order. Only the main-thread queue has a lock; the other lists need to stay on one
 * thread.
 */
#include "scene/Scheduler.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>

#include "base/Invariant.h"

namespace engine {

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback, bool paused) {
  for (auto& e : updates_) {
    // A flagged entry is not live, so a target removed and scheduled again within a frame gets a
    // fresh entry. Updating a live one keeps its paused state and ignores the argument; a changed
    // priority is sorted in by the next purge().
    if (e.target == target && !e.removed) {
      e.priority = priority;
      e.callback = std::move(callback);
      return;
    }
  }
  UpdateEntry entry{target, priority, std::move(callback), paused, false};
  // Stable by priority: a new entry goes after every entry of the same or lower priority.
  auto it = std::upper_bound(updates_.begin(), updates_.end(), entry,
                             [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
  if (updating_) {
    updates_.push_back(std::move(entry));  // sorted in purge(), after this frame
  } else {
    updates_.insert(it, std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto& e : updates_) {
    if (e.target == target) e.removed = true;
  }
  if (!updating_) purge();
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
  for (auto& t : timers_) {
    if (t.target == target && t.key == key && !t.removed) {
      t.interval = interval;  // re-scheduling a live key only updates its interval
      return;
    }
  }
  // The delay phase exists only for a positive delay; otherwise the first call comes after one
  // interval.
  timers_.push_back(Timer{target, key, std::move(callback), interval, repeat, delay, paused, false, 0.f, 0, delay > 0});
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  for (auto& t : timers_) {
    if (t.target == target && t.key == key) t.removed = true;
  }
  if (!updating_) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  for (const auto& t : timers_) {
    if (t.target == target && t.key == key && !t.removed) return true;
  }
  return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto& e : updates_) {
    if (e.target == target) e.removed = true;
  }
  for (auto& t : timers_) {
    if (t.target == target) t.removed = true;
  }
  if (!updating_) purge();
}

void Scheduler::pauseTarget(const void* target) {
  for (auto& e : updates_) {
    if (e.target == target) e.paused = true;
  }
  for (auto& t : timers_) {
    if (t.target == target) t.paused = true;
  }
}

void Scheduler::resumeTarget(const void* target) {
  for (auto& e : updates_) {
    if (e.target == target) e.paused = false;
  }
  for (auto& t : timers_) {
    if (t.target == target) t.paused = false;
  }
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mainThreadMutex_);
  mainThreadQueue_.push_back(std::move(fn));
}

void Scheduler::runTimer(Timer& timer, float dt) {
  timer.elapsed += dt;
  if (timer.waitingDelay) {
    if (timer.elapsed < timer.delay) return;
    float fired = timer.elapsed;
    // Time past the delay counts towards the first interval: with a delay of 0.5 and 0.6 elapsed,
    // the callback gets 0.6 and 0.1 is carried over.
    timer.elapsed -= timer.delay;
    timer.waitingDelay = false;
    ++timer.timesExecuted;
    timer.callback(fired);
  } else {
    if (timer.elapsed < timer.interval) return;
    float fired = timer.elapsed;
    // Here the excess is dropped, so one long frame yields one call, not several.
    timer.elapsed = 0;
    ++timer.timesExecuted;
    timer.callback(fired);
  }
  // Repeat 0 ends after one call (1 > 0), repeat 2 after three.
  if (timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat) timer.removed = true;
}

void Scheduler::update(float dt) {
  std::vector<std::function<void()>> queued;
  {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    // Swapped out under the lock and run outside it, so a function may queue another without
    // deadlock; that one waits for the next update.
    queued.swap(mainThreadQueue_);
  }
  for (auto& fn : queued) fn();

  dt *= timeScale_;
  updating_ = true;
  // Index loops: callbacks may schedule more; new entries wait for the next frame.
  const size_t updateCount = updates_.size();
  for (size_t i = 0; i < updateCount; ++i) {
    if (updates_[i].removed || updates_[i].paused) continue;
    Callback callback = updates_[i].callback;  // the entry may move while it runs
    callback(dt);
  }
  // Counted after the frame steps, so a timer that one of them scheduled already runs in this
  // frame.
  const size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    if (timers_[i].removed || timers_[i].paused) continue;
    // A callback that schedules a timer may reallocate timers_, so the timer runs on a copy and
    // the live entry is looked up again by index.
    Timer copy = timers_[i];
    runTimer(copy, dt);
    // Copy back unless the callback removed or replaced the timer meanwhile.
    Timer& live = timers_[i];
    live.elapsed = copy.elapsed;
    live.waitingDelay = copy.waitingDelay;
    live.timesExecuted = copy.timesExecuted;
    // The flag is only ever set here, so a removal made by the callback is not undone.
    if (copy.removed) live.removed = true;
  }
  updating_ = false;
  purge();
  if (kInvariantsChecked) checkLists();
}

void Scheduler::checkLists() const {
  std::unordered_set<const void*> targets;
  for (size_t i = 0; i < updates_.size(); ++i) {
    ENGINE_INVARIANT(!updates_[i].removed, "Scheduler: a removed frame step is still listed");
    ENGINE_INVARIANT(i == 0 || updates_[i - 1].priority <= updates_[i].priority,
                     "Scheduler: frame steps are out of priority order");
    ENGINE_INVARIANT(targets.insert(updates_[i].target).second, "Scheduler: a target has two frame steps");
  }
  std::set<std::pair<const void*, std::string>> keys;
  for (const Timer& timer : timers_) {
    ENGINE_INVARIANT(!timer.removed, "Scheduler: a removed timer is still listed");
    ENGINE_INVARIANT(keys.emplace(timer.target, timer.key).second, "Scheduler: a target has two timers of one key");
  }
}

// Shifts entries, so it must not run while update() walks the lists by index. The stable sort puts
// entries appended during a frame behind older ones of equal priority.
void Scheduler::purge() {
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                 updates_.end());
  std::stable_sort(updates_.begin(), updates_.end(),
                   [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                timers_.end());
}

}  // namespace engine
