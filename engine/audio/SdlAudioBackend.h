#pragma once
#include <map>
#include <memory>
#include <string>

#include "audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class MixerLibrary;

// The sound device through SDL2_mixer: one mixer channel per playing effect, one music stream.
// The mixer is loaded at run time by the first opening (MixerLibrary).
class SdlAudioBackend : public AudioBackend {
 public:
  // The device backend, or the silent one when no device should or can be opened.
  static std::unique_ptr<AudioBackend> open();
  // The same through `mixer`, which must outlive the backend; silent (logged) when it is not
  // loaded.
  static std::unique_ptr<AudioBackend> open(const MixerLibrary& mixer);
  // open() on a thread that ends afterwards: SDL's per-thread state (its error text) is freed.
  static std::unique_ptr<AudioBackend> openOnWorkerThread();
  ~SdlAudioBackend() override;

  const char* getName() const override { return "sdl"; }
  bool preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(int id) override;
  void pauseEffect(int id) override;
  void resumeEffect(int id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  bool isEffectSounding(int id) const override;
  void setEffectsVolume(float volume) override;
  bool preloadMusic(const std::string& path) override;
  bool playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void rewindMusic() override;
  bool isMusicSounding() const override;
  void setMusicVolume(float volume) override;

 private:
  explicit SdlAudioBackend(const MixerLibrary& mixer) : mix_(mixer) {}
  Mix_Chunk* chunkFor(const std::string& path);
  _Mix_Music* musicFor(const std::string& path);
  // The mixer channel still playing effect id, or -1.
  int channelOf(int id) const;
  void applyChannelVolume(int channel, float gain);

  const MixerLibrary& mix_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, _Mix_Music*> musics_;
  std::map<int, int> channelOfId_;
  std::map<int, int> idOfChannel_;
  std::map<int, float> gainOfChannel_;
  float effectsVolume_ = 1.f;
};

}  // namespace engine
