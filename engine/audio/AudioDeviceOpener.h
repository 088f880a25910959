#pragma once
#include <functional>
#include <memory>

#include "audio/AudioBackend.h"

namespace engine {

// Opens a sound device on a thread of its own: opening one can block for a long while (a sound
// server that answers slowly, or never), and the game must not wait for it. The thread is left
// to finish on its own, so one that never returns holds up nothing, exit included.
class AudioDeviceOpener {
 public:
  using Open = std::function<std::unique_ptr<AudioBackend>()>;
  explicit AudioDeviceOpener(Open open);
  ~AudioDeviceOpener();
  AudioDeviceOpener(const AudioDeviceOpener&) = delete;
  AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;

  // The opened backend once the thread has finished (once; null before and after). Never blocks.
  std::unique_ptr<AudioBackend> take();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
