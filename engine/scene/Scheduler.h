#pragma once
#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Frame steps and timed callbacks per target. Targets are opaque keys (usually nodes); a
// target's callbacks can be paused and resumed together, and removed together when it dies.
class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned int kRepeatForever = UINT_MAX - 1;
  static constexpr int kPrioritySystem = INT_MIN;

  void scheduleUpdate(const void* target, int priority, Callback callback, bool paused);
  void unscheduleUpdate(const void* target);
  // Calls back every `interval` seconds (0: every frame), first after `delay`, `repeat` + 1 times.
  void schedule(Callback callback, const void* target, float interval, unsigned int repeat, float delay, bool paused,
                const std::string& key);
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;
  void unscheduleAllForTarget(const void* target);
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);

  // Runs `fn` on the main thread at the start of the next update; safe from any thread.
  void performFunctionInMainThread(std::function<void()> fn);

  void update(float dt);
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

 private:
  struct UpdateEntry {
    const void* target;
    int priority;
    Callback callback;
    bool paused;
    bool removed;
  };
  struct Timer {
    const void* target;
    std::string key;
    Callback callback;
    float interval;
    unsigned int repeat;
    float delay;
    bool paused;
    bool removed;
    float elapsed;
    unsigned int timesExecuted;
    bool waitingDelay;
  };
  void runTimer(Timer& timer, float dt);
  void purge();
  // Debug builds, after each frame: sorted, nothing removed left, one step per target and one
  // timer per target and key.
  void checkLists() const;

  std::vector<UpdateEntry> updates_;
  std::vector<Timer> timers_;
  bool updating_ = false;
  float timeScale_ = 1.0f;
  std::mutex mainThreadMutex_;
  std::vector<std::function<void()>> mainThreadQueue_;
};

}  // namespace engine
