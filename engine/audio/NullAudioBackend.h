/*
 * Provides a backend that holds no state and accepts every request, leaving AudioEngine's own
 * bookkeeping as the only record of what is playing.
 */
#pragma once
#include "audio/AudioBackend.h"

namespace engine {

// No device: every call succeeds and nothing is heard, so the game runs the same without sound.
class NullAudioBackend : public AudioBackend {
 public:
  const char* getName() const override { return "silent"; }
  bool preloadEffect(const std::string&) override { return true; }
  void unloadEffect(const std::string&) override {}
  bool playEffect(int, const std::string&, bool, float, float, float) override { return true; }
  void stopEffect(int) override {}
  void pauseEffect(int) override {}
  void resumeEffect(int) override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void stopAllEffects() override {}
  // Nothing ends by itself here, so the engine reports even an effect that does not loop as
  // playing until it is paused, stopped or forgotten.
  bool isEffectSounding(int) const override { return true; }
  void setEffectsVolume(float) override {}
  bool preloadMusic(const std::string&) override { return true; }
  bool playMusic(const std::string&, bool) override { return true; }
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void rewindMusic() override {}
  // Likewise, a track started without looping stays in the playing state.
  bool isMusicSounding() const override { return true; }
  void setMusicVolume(float) override {}
};

}  // namespace engine
