#pragma once
#include <map>
#include <memory>
#include <string>

#include "audio/AudioBackend.h"
#include "audio/AudioDeviceOpener.h"

namespace engine {

class RecordingAudioBackend;

// Sound effects and background music. Effects get increasing ids from 1; kInvalidId means the
// effect could not be started. The engine tracks each effect's state and the music state itself,
// so the silent and recording backends behave like a device that is never heard.
//
// On first use the backend named by TAVISU_AUDIO is chosen: "recording", "silent", or else the
// device (SDL2_mixer), which falls back to silent when SDL_AUDIODRIVER is "dummy" or no device opens.
// The device opens in the background: the game starts silent and sound joins once it is open.
// A path "x.mp3" whose file is absent is played from "x.wav" when that exists.
class AudioEngine {
 public:
  static constexpr int kInvalidId = -1;
  enum class EffectState { kStopped, kPlaying, kPaused };
  enum class MusicState { kStopped, kPlaying, kPaused };

  static AudioEngine& getInstance();
  // The backend a first use selects (see above).
  static std::unique_ptr<AudioBackend> createDefaultBackend();

  // Replaces the backend; effects and music are forgotten. A null backend selects the silent one.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  // Selects a fresh recording backend and returns it (owned by the engine).
  RecordingAudioBackend& useRecordingBackend();
  void useSilentBackend();
  AudioBackend& getBackend();
  // Runs silent while `open` runs on a thread; the backend it returns takes over at the first
  // call or frame after it is done (unless it is the silent one), and music that is playing or
  // paused moves to it. Another backend set meanwhile wins.
  void openDeviceInBackground(AudioDeviceOpener::Open open);
  bool isOpeningDevice() const { return opener_ != nullptr; }

  // Effects.
  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);
  int playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f, float gain = 1.f);
  void stopEffect(int id);
  void pauseEffect(int id);
  void resumeEffect(int id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  EffectState getEffectState(int id);
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }

  // Music: one track at a time; playing another replaces it.
  void preloadBackgroundMusic(const std::string& path);
  void playBackgroundMusic(const std::string& path, bool loop = true);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying();
  MusicState getMusicState();
  const std::string& getMusicPath() const { return musicPath_; }
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }

 private:
  AudioEngine() = default;
  void ensureBackend();
  void joinOpenedDevice();
  void stopWaitingForDevice();
  void forgetState();
  // Drops effects that ended by themselves.
  void collectFinishedEffects();

  std::unique_ptr<AudioBackend> backend_;
  std::unique_ptr<AudioDeviceOpener> opener_;
  std::map<int, EffectState> effects_;
  int nextId_ = 1;
  float effectsVolume_ = 1.f;
  float musicVolume_ = 1.f;
  MusicState musicState_ = MusicState::kStopped;
  std::string musicPath_;
  bool musicLoops_ = true;
};

}  // namespace engine
