/*
 * Stands in for a sound device by appending requests to a list in the order they arrive. The
 * operations funnel through record, and callsOf and playedEffects read the list back. Requests
 * that return a result report success, so the engine goes on as if the sound had started.
 */
#include "audio/RecordingAudioBackend.h"

namespace engine {

// Matches the exact method name, such as "playMusic", and returns copies in call order; an unknown
// name gives an empty list.
std::vector<AudioCall> RecordingAudioBackend::callsOf(const std::string& operation) const {
  std::vector<AudioCall> out;
  for (const AudioCall& call : calls_) {
    if (call.operation == operation) out.push_back(call);
  }
  return out;
}

std::vector<std::string> RecordingAudioBackend::playedEffects() const {
  std::vector<std::string> out;
  // A path played twice appears twice, and effects stopped since are still listed.
  for (const AudioCall& call : callsOf("playEffect")) out.push_back(call.path);
  return out;
}

void RecordingAudioBackend::record(const std::string& operation, const std::string& path, int id, float value) {
  calls_.push_back(AudioCall{operation, path, id, value});
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
  record("preloadEffect", path);
  return true;
}
void RecordingAudioBackend::unloadEffect(const std::string& path) { record("unloadEffect", path); }
bool RecordingAudioBackend::playEffect(int id, const std::string& path, bool loop, float, float, float gain) {
  // The value slot holds the loop flag here: 1 for looping, 0 for a single play.
  record("playEffect", path, id, loop ? 1.f : 0.f);
  return true;
}
void RecordingAudioBackend::stopEffect(int id) { record("stopEffect", "", id); }
void RecordingAudioBackend::pauseEffect(int id) { record("pauseEffect", "", id); }
void RecordingAudioBackend::resumeEffect(int id) { record("resumeEffect", "", id); }
void RecordingAudioBackend::pauseAllEffects() { record("pauseAllEffects"); }
void RecordingAudioBackend::resumeAllEffects() { record("resumeAllEffects"); }
void RecordingAudioBackend::stopAllEffects() { record("stopAllEffects"); }
// Volume calls concern no single sound, so they carry an empty path and id 0.
void RecordingAudioBackend::setEffectsVolume(float volume) { record("setEffectsVolume", "", 0, volume); }
bool RecordingAudioBackend::preloadMusic(const std::string& path) {
  record("preloadMusic", path);
  return true;
}
bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
  // Music has no effect id, so 0 fills that slot; value is the loop flag, as in playEffect.
  record("playMusic", path, 0, loop ? 1.f : 0.f);
  return true;
}
void RecordingAudioBackend::stopMusic() { record("stopMusic"); }
void RecordingAudioBackend::pauseMusic() { record("pauseMusic"); }
void RecordingAudioBackend::resumeMusic() { record("resumeMusic"); }
void RecordingAudioBackend::rewindMusic() { record("rewindMusic"); }
void RecordingAudioBackend::setMusicVolume(float volume) { record("setMusicVolume", "", 0, volume); }

}  // namespace engine
