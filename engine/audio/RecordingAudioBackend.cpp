/*
 * Stands in for a sound device by writing down each call and working out from the engine clock how
 * long an effect would sound. Playing an effect stores its end time, pausing turns that into time
 * left, and resuming turns it back, so isEffectSounding() can answer without any audio. The call
 * list is trimmed as it grows, while the set of played paths is kept apart and survives the
 * trimming. Music calls are only recorded.
 */
#include "audio/RecordingAudioBackend.h"

#include <algorithm>

#include "audio/SoundLength.h"
#include "base/Clock.h"

namespace engine {

int64_t RecordingAudioBackend::lengthOf(const std::string& path) {
  auto found = lengths_.find(path);
  if (found == lengths_.end()) {
    const int64_t length = SoundLength::millisecondsOfFile(path);
    found = lengths_.emplace(path, length >= 0 ? length : kUnknownLengthMs).first;
  }
  return found->second;
}

void RecordingAudioBackend::forgetEnded() {
  for (auto it = sounding_.begin(); it != sounding_.end();) {
    it = isEffectSounding(it->first) ? std::next(it) : sounding_.erase(it);
  }
}

void RecordingAudioBackend::pause(Sounding& effect) {
  // A second pause must not recompute the time left, since endsAt is out of date by then. Example:
  // an effect ending at 5000 and paused at 3200 keeps 1800 ms; resumed at 9000, it ends at 10800.
  if (effect.paused) return;
  effect.paused = true;
  effect.remaining = std::max<int64_t>(0, effect.endsAt - Clock::nowMilliseconds());
}

void RecordingAudioBackend::resume(Sounding& effect) {
  // Without this check, resuming an effect that was never paused would add a remaining time of 0
  // and end it at once.
  if (!effect.paused) return;
  effect.paused = false;
  effect.endsAt = Clock::nowMilliseconds() + effect.remaining;
}

bool RecordingAudioBackend::isEffectSounding(int id) const {
  auto found = sounding_.find(id);
  if (found == sounding_.end()) return false;
  const Sounding& effect = found->second;
  // A looping or paused effect counts as sounding whatever its end time says; any other stops at
  // the exact millisecond of endsAt.
  return effect.loop || effect.paused || Clock::nowMilliseconds() < effect.endsAt;
}

std::vector<AudioCall> RecordingAudioBackend::callsOf(const std::string& operation) const {
  std::vector<AudioCall> out;
  for (const AudioCall& call : calls_) {
    if (call.operation == operation) out.push_back(call);
  }
  return out;
}

std::vector<std::string> RecordingAudioBackend::playedEffects() const {
  std::vector<std::string> out;
  for (const AudioCall& call : callsOf("playEffect")) out.push_back(call.path);
  return out;
}

// Searches the separate set, so it still finds effects whose calls have been trimmed, unlike
// playedEffects().
bool RecordingAudioBackend::hasPlayed(const std::string& fragment) const {
  return std::any_of(everPlayed_.begin(), everPlayed_.end(),
                     [&fragment](const std::string& path) { return path.find(fragment) != std::string::npos; });
}

// Trimming waits until 8192 calls are held, then keeps the newest 4096 and appends this one,
// leaving 4097.
void RecordingAudioBackend::record(const std::string& operation, const std::string& path, int id, float value) {
  // The oldest half goes at once, so a call costs the same on average however long the run.
  if (calls_.size() >= 2 * kKeptCalls) calls_.erase(calls_.begin(), calls_.end() - kKeptCalls);
  calls_.push_back(AudioCall{operation, path, id, value});
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
  record("preloadEffect", path);
  return true;
}
void RecordingAudioBackend::unloadEffect(const std::string& path) { record("unloadEffect", path); }
bool RecordingAudioBackend::playEffect(int id, const std::string& path, bool loop, float, float, float gain) {
  record("playEffect", path, id, loop ? 1.f : 0.f);
  everPlayed_.insert(path);
  // Swept on each new effect, so sounding_ does not collect ended entries when nobody stops them.
  forgetEnded();
  Sounding effect;
  effect.loop = loop;
  effect.endsAt = Clock::nowMilliseconds() + lengthOf(path);
  sounding_[id] = effect;
  return true;
}
void RecordingAudioBackend::stopEffect(int id) {
  record("stopEffect", "", id);
  sounding_.erase(id);
}
// The call is recorded even when the effect is unknown or has ended; only the timing is left
// alone.
void RecordingAudioBackend::pauseEffect(int id) {
  record("pauseEffect", "", id);
  auto found = sounding_.find(id);
  if (found != sounding_.end()) pause(found->second);
}
void RecordingAudioBackend::resumeEffect(int id) {
  record("resumeEffect", "", id);
  auto found = sounding_.find(id);
  if (found != sounding_.end()) resume(found->second);
}
void RecordingAudioBackend::pauseAllEffects() {
  record("pauseAllEffects");
  for (auto& entry : sounding_) pause(entry.second);
}
void RecordingAudioBackend::resumeAllEffects() {
  record("resumeAllEffects");
  for (auto& entry : sounding_) resume(entry.second);
}
void RecordingAudioBackend::stopAllEffects() {
  record("stopAllEffects");
  sounding_.clear();
}
void RecordingAudioBackend::setEffectsVolume(float volume) { record("setEffectsVolume", "", 0, volume); }
bool RecordingAudioBackend::preloadMusic(const std::string& path) {
  record("preloadMusic", path);
  return true;
}
bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
  record("playMusic", path, 0, loop ? 1.f : 0.f);
  return true;
}
void RecordingAudioBackend::stopMusic() { record("stopMusic"); }
void RecordingAudioBackend::pauseMusic() { record("pauseMusic"); }
void RecordingAudioBackend::resumeMusic() { record("resumeMusic"); }
void RecordingAudioBackend::rewindMusic() { record("rewindMusic"); }
void RecordingAudioBackend::setMusicVolume(float volume) { record("setMusicVolume", "", 0, volume); }

}  // namespace engine
