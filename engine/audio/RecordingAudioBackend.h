#pragma once
#include <string>
#include <vector>

#include "audio/NullAudioBackend.h"

namespace engine {

// One call that reached the backend: the operation's name ("playEffect", "setMusicVolume", ...),
// the path or empty, the effect id or 0, the number argument (volume, loop flag) or 0.
struct AudioCall {
  std::string operation;
  std::string path;
  int id = 0;
  float value = 0.f;
};

// Silent like NullAudioBackend, and keeps every call for tests and scripted runs.
class RecordingAudioBackend : public NullAudioBackend {
 public:
  const char* getName() const override { return "recording"; }
  const std::vector<AudioCall>& getCalls() const { return calls_; }
  // The calls of one operation, in order.
  std::vector<AudioCall> callsOf(const std::string& operation) const;
  // The paths given to playEffect, in order.
  std::vector<std::string> playedEffects() const;
  void clear() { calls_.clear(); }

  bool preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(int id) override;
  void pauseEffect(int id) override;
  void resumeEffect(int id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  bool preloadMusic(const std::string& path) override;
  bool playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void rewindMusic() override;
  void setMusicVolume(float volume) override;

 private:
  void record(const std::string& operation, const std::string& path = "", int id = 0, float value = 0.f);
  std::vector<AudioCall> calls_;
};

}  // namespace engine
