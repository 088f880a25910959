#pragma once
#include <string>

namespace engine {

// The file a sound name plays from: its full path through the resource search paths, or, for
// "x.mp3" that is absent, the full path of "x.wav". "" when neither exists.
std::string resolveAudioFile(const std::string& path);

}  // namespace engine
