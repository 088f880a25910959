/*
 * Plays effects and music through SDL_mixer, or hands back a silent backend when the mixer or
 * device is unavailable. Sounds are loaded on first use into two caches keyed by path, which own
 * them until an effect is unloaded or the destructor frees the rest. playEffect records which
 * channel the mixer chose for an id, and later stop, pause and resume calls look that channel up.
 * An effect's loudness is its own gain times the shared effects volume.
 */
#include "audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "audio/AudioFile.h"
#include "audio/MixerLibrary.h"
#include "audio/NullAudioBackend.h"
#include "base/Log.h"

namespace engine {
namespace {

// PlayChannel(-1) fails once this many channels are busy, paused ones included, so a 33rd
// simultaneous effect is not played.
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
  // A failure is not cached: the next request for the same path tries, and logs, again.
  if (!sound) {
    log("AudioEngine: cannot load %s %s", kind, path.c_str());
    return nullptr;
  }
  cache[path] = sound;
  return sound;
}

// Maps 0..1 to the mixer's 0..128 scale, rounded to nearest: 0.4 gives 51.2, hence 51.
int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::open() {
  if (silentRequested()) return std::make_unique<NullAudioBackend>();
  return open(MixerLibrary::shared());
}

std::unique_ptr<AudioBackend> SdlAudioBackend::open(const MixerLibrary& mixer) {
  if (!mixer.isLoaded()) {
    log("AudioEngine: without %s sound is silent", mixer.getName().c_str());
    return std::make_unique<NullAudioBackend>();
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("AudioEngine: no audio device (%s); sound is silent", SDL_GetError());
    return std::make_unique<NullAudioBackend>();
  }
  mixer.Init(MIX_INIT_MP3);
  // 1024 sample frames at 44100 Hz make a buffer of about 23 ms.
  if (mixer.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("AudioEngine: cannot open the mixer (%s); sound is silent", SDL_GetError());
    // Undoes the SDL_InitSubSystem above; once a backend exists, its destructor does this instead.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioBackend>();
  }
  mixer.AllocateChannels(kChannels);
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<AudioBackend>(new SdlAudioBackend(mixer));
}

std::unique_ptr<AudioBackend> SdlAudioBackend::openOnWorkerThread() {
  std::unique_ptr<AudioBackend> backend = open();
  // Has to follow open(), which still reads SDL's error text for its log lines.
  SDL_TLSCleanup();
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback halts before the sounds it reads are freed, and the device closes after that.
  mix_.HaltChannel(-1);
  mix_.HaltMusic();
  for (auto& entry : chunks_) mix_.FreeChunk(entry.second);
  for (auto& entry : musics_) mix_.FreeMusic(entry.second);
  mix_.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
  return loadCached(chunks_, path, "effect", mix_.LoadWAV);
}

_Mix_Music* SdlAudioBackend::musicFor(const std::string& path) {
  return loadCached(musics_, path, "music", mix_.LoadMUS);
}

bool SdlAudioBackend::preloadEffect(const std::string& path) { return chunkFor(path) != nullptr; }

void SdlAudioBackend::unloadEffect(const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end()) return;
  // Several channels may be playing the same chunk, so each one is checked and halted before the
  // memory goes.
  for (int channel = 0; channel < kChannels; ++channel) {
    if (mix_.GetChunk(channel) == it->second) mix_.HaltChannel(channel);
  }
  mix_.FreeChunk(it->second);
  chunks_.erase(it);
}

// Pitch is not supported by the mixer; effects play at their recorded pitch.
bool SdlAudioBackend::playEffect(int id, const std::string& path, bool loop, float, float pan, float gain) {
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return false;
  const int channel = mix_.PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return false;
  // The mixer reuses finished channels. The id that held this one before loses its entry, or
  // stopping that old id would halt the new effect.
  auto previous = idOfChannel_.find(channel);
  if (previous != idOfChannel_.end()) channelOfId_.erase(previous->second);
  idOfChannel_[channel] = id;
  channelOfId_[id] = channel;
  applyChannelVolume(channel, gain);
  // Pan -1..1 becomes a right share of 0..1: pan 0 gives 127 on both sides, pan 1 gives 0 left and
  // 254 right.
  const float right = std::clamp((pan + 1.f) / 2.f, 0.f, 1.f);
  mix_.SetPanning(channel, static_cast<Uint8>(std::lround((1.f - right) * 254)),
                  static_cast<Uint8>(std::lround(right * 254)));
  return true;
}

void SdlAudioBackend::applyChannelVolume(int channel, float gain) {
  // The gain is kept apart from the shared volume so that setEffectsVolume can recompute the
  // product.
  gainOfChannel_[channel] = gain;
  mix_.Volume(channel, mixVolume(gain * effectsVolume_));
}

// An effect that has ended keeps its entry until its channel is reused, so a channel number does
// not prove that it still sounds.
int SdlAudioBackend::channelOf(int id) const {
  auto it = channelOfId_.find(id);
  return it == channelOfId_.end() ? -1 : it->second;
}

void SdlAudioBackend::stopEffect(int id) {
  const int channel = channelOf(id);
  if (channel >= 0) mix_.HaltChannel(channel);
}

void SdlAudioBackend::pauseEffect(int id) {
  const int channel = channelOf(id);
  if (channel >= 0) mix_.Pause(channel);
}

void SdlAudioBackend::resumeEffect(int id) {
  const int channel = channelOf(id);
  if (channel >= 0) mix_.Resume(channel);
}

void SdlAudioBackend::pauseAllEffects() { mix_.Pause(-1); }
// Also resumes effects that were paused one by one.
void SdlAudioBackend::resumeAllEffects() { mix_.Resume(-1); }
void SdlAudioBackend::stopAllEffects() { mix_.HaltChannel(-1); }

// A paused effect still counts as sounding, because the mixer's Playing ignores pauses.
bool SdlAudioBackend::isEffectSounding(int id) const {
  const int channel = channelOf(id);
  return channel >= 0 && mix_.Playing(channel) != 0;
}

void SdlAudioBackend::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  for (const auto& entry : gainOfChannel_) mix_.Volume(entry.first, mixVolume(entry.second * volume));
}

bool SdlAudioBackend::preloadMusic(const std::string& path) { return musicFor(path) != nullptr; }

bool SdlAudioBackend::playMusic(const std::string& path, bool loop) {
  Mix_Music* music = musicFor(path);
  // Music counts plays, so 1 is once, while PlayChannel counts extra repeats, where 0 is once; -1
  // loops in both.
  return music && mix_.PlayMusic(music, loop ? -1 : 1) == 0;
}

void SdlAudioBackend::stopMusic() { mix_.HaltMusic(); }
void SdlAudioBackend::pauseMusic() { mix_.PauseMusic(); }
void SdlAudioBackend::resumeMusic() { mix_.ResumeMusic(); }
void SdlAudioBackend::rewindMusic() { mix_.RewindMusic(); }
bool SdlAudioBackend::isMusicSounding() const { return mix_.PlayingMusic() != 0; }
void SdlAudioBackend::setMusicVolume(float volume) { mix_.VolumeMusic(mixVolume(volume)); }

}  // namespace engine
