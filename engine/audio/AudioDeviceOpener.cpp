#include "audio/AudioDeviceOpener.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace engine {

// Shared with the thread, which may outlive the opener.
struct AudioDeviceOpener::State {
  std::mutex mutex;
  std::condition_variable finished;
  std::unique_ptr<AudioBackend> opened;
  std::atomic<bool> done{false};
};

namespace {
// Openings still running at exit get a moment to finish, so the process does not end in the
// middle of the sound system's set-up; one that hangs is left behind after that.
constexpr auto kExitWait = std::chrono::seconds(2);

std::mutex& runningMutex() {
  static std::mutex* m = new std::mutex();  // used from exit handlers: never destroyed
  return *m;
}

std::vector<std::weak_ptr<AudioDeviceOpener::State>>& running() {
  static auto* states = new std::vector<std::weak_ptr<AudioDeviceOpener::State>>();
  return *states;
}

void waitForRunningAtExit() {
  std::vector<std::shared_ptr<AudioDeviceOpener::State>> states;
  {
    std::lock_guard<std::mutex> lock(runningMutex());
    for (const auto& weak : running())
      if (auto state = weak.lock()) states.push_back(state);
  }
  const auto deadline = std::chrono::steady_clock::now() + kExitWait;
  for (const auto& state : states) {
    std::unique_lock<std::mutex> lock(state->mutex);
    state->finished.wait_until(lock, deadline, [&] { return state->done.load(); });
  }
}

void track(const std::shared_ptr<AudioDeviceOpener::State>& state) {
  std::lock_guard<std::mutex> lock(runningMutex());
  static const bool registered = std::atexit(waitForRunningAtExit) == 0;
  (void)registered;
  auto& states = running();
  states.erase(std::remove_if(states.begin(), states.end(), [](const auto& weak) { return weak.expired(); }),
               states.end());
  states.push_back(state);
}
}  // namespace

AudioDeviceOpener::AudioDeviceOpener(Open open) : state_(std::make_shared<State>()) {
  try {
    std::thread([state = state_, open = std::move(open)] {
      std::unique_ptr<AudioBackend> backend = open();
      std::lock_guard<std::mutex> lock(state->mutex);
      state->opened = std::move(backend);
      state->done = true;
      state->finished.notify_all();
    }).detach();
    track(state_);
  } catch (const std::system_error& e) {
    log("AudioEngine: cannot start opening the sound device (%s); sound is silent", e.what());
    state_->done = true;
  }
}

AudioDeviceOpener::~AudioDeviceOpener() = default;

std::unique_ptr<AudioBackend> AudioDeviceOpener::take() {
  if (!state_->done) return nullptr;
  std::lock_guard<std::mutex> lock(state_->mutex);
  return std::move(state_->opened);
}

}  // namespace engine
