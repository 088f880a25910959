#pragma once
#include <functional>
#include <mutex>
#include <vector>

// Work for the game's thread. The shell's answers are posted here and run from the frame pump,
// never from inside the call that produced them, so they reach the game on the main thread
// between frames as the activity's answers do on the phone.
class MainThreadQueue {
 public:
  // Safe from any thread.
  void post(std::function<void()> work);
  // Runs what was posted before this call, in order; work posted meanwhile waits for the next.
  void drain();
  size_t pending() const;
  // Drops what is waiting: answers meant for a game that is gone.
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
};
