#include "audio/AudioDeviceOpener.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "base/Log.h"

namespace engine {

// Shared with the thread, which may outlive the opener.
struct AudioDeviceOpener::State {
  std::mutex mutex;
  std::unique_ptr<AudioBackend> opened;
  std::atomic<bool> done{false};
};

AudioDeviceOpener::AudioDeviceOpener(Open open) : state_(std::make_shared<State>()) {
  try {
    std::thread([state = state_, open = std::move(open)] {
      std::unique_ptr<AudioBackend> backend = open();
      std::lock_guard<std::mutex> lock(state->mutex);
      state->opened = std::move(backend);
      state->done = true;
    }).detach();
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
