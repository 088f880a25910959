/*
 * Plays the game's effects and music through the shared audio engine, with a stored on/off switch
 * in front of it. The switch is read afresh by the calls that start or resume sound, so a change
 * takes effect from the next such call, while stopping, pausing, volume and preloading work
 * regardless of it. Short names given to playSE and playBGM become resource paths and pass through
 * fileOf before they reach the engine.
 */
#include "SceneBase/SoundManager.h"

#include "audio/AudioEngine.h"
#include "base/KeyValueStore.h"

namespace {
engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }
}  // namespace

SoundManager* SoundManager::getInstance() {
  // Created on first use and never deleted, so it stays usable while other static objects are
  // destroyed at exit.
  static SoundManager* instance = new SoundManager();
  return instance;
}

// Sound counts as on until a setting has been stored.
bool SoundManager::isSoundOn() { return engine::KeyValueStore::getInstance().getBoolForKey(kSoundSwitchKey, true); }

void SoundManager::preloadEffect(const std::string& path) { audio().preloadEffect(fileOf(path)); }

void SoundManager::playSE(const std::string& name) { getInstance()->playEffect("game_res/sound/se/" + name); }

void SoundManager::playBGM(const std::string& name) {
  getInstance()->playBackgroundMusic("game_res/sound/bgm/" + name, true);
}

int SoundManager::playEffect(const std::string& path) {
  // With sound off the caller gets 0 instead of an id from the engine.
  if (!isSoundOn()) return 0;
  return audio().playEffect(fileOf(path), false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::removeLoadedSound(const std::string& path) { audio().unloadEffect(fileOf(path)); }
void SoundManager::setEffectVolume(float volume) { audio().setEffectsVolume(volume); }
void SoundManager::stopEffect(int id) { audio().stopEffect(id); }
void SoundManager::pauseEffect(int id) { audio().pauseEffect(id); }

void SoundManager::resumeEffect(int id) {
  if (isSoundOn()) audio().resumeEffect(id);
}

void SoundManager::stopAllEffect() { audio().pauseAllEffects(); }

void SoundManager::preloadBackgroundMusic(const std::string& path) { audio().preloadBackgroundMusic(fileOf(path)); }

void SoundManager::playBackgroundMusic(const std::string& path, bool loop) {
  if (isSoundOn()) audio().playBackgroundMusic(fileOf(path), loop);
}

void SoundManager::setBackgroundMusicVolume(float volume) { audio().setBackgroundMusicVolume(volume); }

void SoundManager::resumeBackgroundMusic() {
  if (isSoundOn()) audio().resumeBackgroundMusic();
}

void SoundManager::rewindBackgroundMusic() { audio().rewindBackgroundMusic(); }
bool SoundManager::isBackgroundMusic() { return audio().isBackgroundMusicPlaying(); }

void SoundManager::stopBackgroundMusic() {
  if (isBackgroundMusic()) audio().stopBackgroundMusic();
}

void SoundManager::pauseBackGroundMusic() {
  if (isBackgroundMusic()) audio().pauseBackgroundMusic();
}
