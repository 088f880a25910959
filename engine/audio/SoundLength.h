#pragma once
#include <cstdint>
#include <string>

#include "base/FileUtils.h"

namespace engine {

// How long a sound file plays, read from its own headers without decoding it: MPEG audio
// (MP3, frame by frame, after any ID3v2 tag) and RIFF WAVE.
class SoundLength {
 public:
  // Milliseconds; -1 when the bytes are neither form.
  static int64_t millisecondsOf(const Bytes& bytes);
  // The sound name as the audio engine resolves it; -1 when there is no such file.
  static int64_t millisecondsOfFile(const std::string& soundName);
};

}  // namespace engine
