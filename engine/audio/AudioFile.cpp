/*
 * Finds the file for a sound name, trying a ".wav" of the same stem when an ".mp3" is absent.
 */
#include "audio/AudioFile.h"

#include "base/FileUtils.h"

namespace engine {

std::string resolveAudioFile(const std::string& path) {
  const FileUtils& files = FileUtils::getInstance();
  std::string full = files.fullPathForFilename(path);
  static const std::string kMp3 = ".mp3";
  // The match is case-sensitive and needs a stem: "a.mp3" can fall back to "a.wav", but "a.MP3"
  // and ".mp3" cannot.
  const bool isMp3 = path.size() > kMp3.size() && path.compare(path.size() - kMp3.size(), kMp3.size(), kMp3) == 0;
  if (full.empty() && isMp3) full = files.fullPathForFilename(path.substr(0, path.size() - kMp3.size()) + ".wav");
  return full;
}

}  // namespace engine
