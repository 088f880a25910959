#pragma once
#include <string>

namespace engine {

// What AudioEngine asks of a sound device. Paths are the names the game gave (resource-relative);
// ids are the engine's effect ids. The engine keeps the bookkeeping, so a backend may do nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* getName() const = 0;

  virtual bool preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
  // False when the effect cannot be played (missing file, no free channel).
  virtual bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopEffect(int id) = 0;
  virtual void pauseEffect(int id) = 0;
  virtual void resumeEffect(int id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  // False once a started effect has ended by itself.
  virtual bool isEffectSounding(int id) const = 0;
  virtual void setEffectsVolume(float volume) = 0;

  virtual bool preloadMusic(const std::string& path) = 0;
  virtual bool playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void rewindMusic() = 0;
  // False once music that does not loop has ended by itself.
  virtual bool isMusicSounding() const = 0;
  virtual void setMusicVolume(float volume) = 0;
};

}  // namespace engine
