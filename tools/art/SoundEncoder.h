#pragma once

#include <string>
#include <vector>

namespace art {

// Encodes mono samples in -1..1 as an MP3 file (variable bit rate, with the encoder's tag frame
// so that players can trim the encoder's padding and loop without a gap).
class SoundEncoder {
 public:
  static bool writeMp3(const std::string& path, const std::vector<float>& samples, int rate);
};

}  // namespace art
