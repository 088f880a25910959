#pragma once
#include <string>

// The single entry to effects and music. Paths come without extension; ".mp3" is appended.
// The key-value switch "SOUND_SWITCH" (default true) is read on every call that starts sound.
class SoundManager {
 public:
  static SoundManager* getInstance();
  static constexpr const char* kSoundSwitchKey = "SOUND_SWITCH";

  // The effect `name` of "game_res/sound/se/" and the music `name` of "game_res/sound/bgm/"
  // (looping).
  static void playSE(const std::string& name);
  static void playBGM(const std::string& name);

  void preloadEffect(const std::string& path);
  // The audio engine's effect id, or 0 when the switch is off.
  int playEffect(const std::string& path);
  void removeLoadedSound(const std::string& path);
  void setEffectVolume(float volume);
  void stopEffect(int id);
  void pauseEffect(int id);
  void resumeEffect(int id);
  // Pauses every playing effect.
  void stopAllEffect();

  void preloadBackgroundMusic(const std::string& path);
  void playBackgroundMusic(const std::string& path, bool loop);
  void setBackgroundMusicVolume(float volume);
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusic();
  void stopBackgroundMusic();
  void pauseBackGroundMusic();

 private:
  SoundManager() = default;
  static bool isSoundOn();
  static std::string fileOf(const std::string& path) { return path + ".mp3"; }
};
