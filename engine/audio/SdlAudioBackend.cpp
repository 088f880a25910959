#include "audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "audio/AudioFile.h"
#include "audio/NullAudioBackend.h"
#include "base/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// SDL's dummy driver would accept sound and discard it; the silent backend does the same cheaper.
bool silentRequested() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && std::strcmp(driver, "dummy") == 0;
}

// The cached sound of path, loaded on first use; null (logged) when it cannot be loaded.
template <typename T, typename Load>
T* loadCached(std::map<std::string, T*>& cache, const std::string& path, const char* kind, Load load) {
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  const std::string file = resolveAudioFile(path);
  T* sound = file.empty() ? nullptr : load(file.c_str());
  if (!sound) {
    log("AudioEngine: cannot load %s %s", kind, path.c_str());
    return nullptr;
  }
  cache[path] = sound;
  return sound;
}

int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::open() {
  if (silentRequested()) return std::make_unique<NullAudioBackend>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("AudioEngine: no audio device (%s); sound is silent", SDL_GetError());
    return std::make_unique<NullAudioBackend>();
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("AudioEngine: cannot open the mixer (%s); sound is silent", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioBackend>();
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<AudioBackend>(new SdlAudioBackend());
}

std::unique_ptr<AudioBackend> SdlAudioBackend::openOnWorkerThread() {
  std::unique_ptr<AudioBackend> backend = open();
  SDL_TLSCleanup();
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
  for (auto& entry : musics_) Mix_FreeMusic(entry.second);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
  return loadCached(chunks_, path, "effect", [](const char* file) { return Mix_LoadWAV(file); });
}

_Mix_Music* SdlAudioBackend::musicFor(const std::string& path) {
  return loadCached(musics_, path, "music", [](const char* file) { return Mix_LoadMUS(file); });
}

bool SdlAudioBackend::preloadEffect(const std::string& path) { return chunkFor(path) != nullptr; }

void SdlAudioBackend::unloadEffect(const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end()) return;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
  }
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

// Pitch is not supported by the mixer; effects play at their recorded pitch.
bool SdlAudioBackend::playEffect(int id, const std::string& path, bool loop, float, float pan, float gain) {
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return false;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return false;
  auto previous = idOfChannel_.find(channel);
  if (previous != idOfChannel_.end()) channelOfId_.erase(previous->second);
  idOfChannel_[channel] = id;
  channelOfId_[id] = channel;
  applyChannelVolume(channel, gain);
  const float right = std::clamp((pan + 1.f) / 2.f, 0.f, 1.f);
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1.f - right) * 254)),
                 static_cast<Uint8>(std::lround(right * 254)));
  return true;
}

void SdlAudioBackend::applyChannelVolume(int channel, float gain) {
  gainOfChannel_[channel] = gain;
  Mix_Volume(channel, mixVolume(gain * effectsVolume_));
}

int SdlAudioBackend::channelOf(int id) const {
  auto it = channelOfId_.find(id);
  return it == channelOfId_.end() ? -1 : it->second;
}

void SdlAudioBackend::stopEffect(int id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::pauseEffect(int id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(int id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioBackend::resumeAllEffects() { Mix_Resume(-1); }
void SdlAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

bool SdlAudioBackend::isEffectSounding(int id) const {
  const int channel = channelOf(id);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  for (const auto& entry : gainOfChannel_) Mix_Volume(entry.first, mixVolume(entry.second * volume));
}

bool SdlAudioBackend::preloadMusic(const std::string& path) { return musicFor(path) != nullptr; }

bool SdlAudioBackend::playMusic(const std::string& path, bool loop) {
  Mix_Music* music = musicFor(path);
  return music && Mix_PlayMusic(music, loop ? -1 : 1) == 0;
}

void SdlAudioBackend::stopMusic() { Mix_HaltMusic(); }
void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
void SdlAudioBackend::rewindMusic() { Mix_RewindMusic(); }
bool SdlAudioBackend::isMusicSounding() const { return Mix_PlayingMusic() != 0; }
void SdlAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

}  // namespace engine
