/*
 * Keeps the game's view of its sound: which effects are playing or paused, the music's state and
 * path, and both volumes, and passes calls on to one replaceable backend. Backend calls go through
 * getBackend(), which picks a backend on first use and lets a device opened in the background take
 * over once it is ready. Because that swap can happen inside any such call, several methods update
 * the engine's own state first, so the hand-over in joinOpenedDevice() already sees the new
 * values. Effects and music that end by themselves are noticed only when something asks.
 */
#include "audio/AudioEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "audio/NullAudioBackend.h"
#include "audio/RecordingAudioBackend.h"
#include "audio/SdlAudioBackend.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"

namespace engine {
namespace {
float clampVolume(float volume) { return std::clamp(volume, 0.f, 1.f); }

// Schedule and unschedule must use this same key with the same target, or the poll would keep
// running after the wait is over.
const char* const kDevicePoll = "AudioEngine.device";

// Whether the environment names a backend that needs no device (chosen at once).
bool deviceRequested() {
  // With TAVISU_AUDIO unset and SDL_AUDIODRIVER set to "dummy" this gives false, and
  // ensureBackend() then calls SdlAudioBackend::open() directly instead of through a thread.
  const char* choice = std::getenv("TAVISU_AUDIO");
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const bool named = choice && (std::strcmp(choice, "recording") == 0 || std::strcmp(choice, "silent") == 0);
  return !named && !(driver && std::strcmp(driver, "dummy") == 0);
}
}  // namespace

AudioEngine& AudioEngine::getInstance() {
  static AudioEngine* instance = new AudioEngine();  // never destroyed: effects may end at exit
  return *instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  // The wait ends first, so a device that finishes opening later cannot replace the backend chosen
  // here.
  stopWaitingForDevice();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // nextId_ is not reset, so an id handed out before the change can never match an effect started
  // after it.
  forgetState();
  backend_->setEffectsVolume(effectsVolume_);
  backend_->setMusicVolume(musicVolume_);
}

RecordingAudioBackend& AudioEngine::useRecordingBackend() {
  auto recording = std::make_unique<RecordingAudioBackend>();
  // Taken before the move; moving the unique_ptr leaves the object where it is, so the reference
  // stays good until the backend is replaced.
  RecordingAudioBackend& ref = *recording;
  setBackend(std::move(recording));
  ref.clear();  // the volume hand-over is not a call the game made
  return ref;
}

void AudioEngine::useSilentBackend() { setBackend(std::make_unique<NullAudioBackend>()); }

// The reference is valid only until the backend is replaced, which a later call can do when the
// device joins, so callers fetch it anew instead of storing it.
AudioBackend& AudioEngine::getBackend() {
  ensureBackend();
  joinOpenedDevice();
  return *backend_;
}

void AudioEngine::openDeviceInBackground(AudioDeviceOpener::Open open) {
  // Must come before opener_ is set, since setBackend() drops any opener. It also makes backend_
  // non-null at once, so ensureBackend() does not start a second opening.
  setBackend(std::make_unique<NullAudioBackend>());
  opener_ = std::make_unique<AudioDeviceOpener>(std::move(open));
  // Looked for every frame too, so music joins even when the game makes no sound meanwhile.
  if (Director* director = Director::getInstanceIfAlive()) {
    director->getScheduler()->schedule([](float) { AudioEngine::getInstance().joinOpenedDevice(); }, this, 0,
                                       Scheduler::kRepeatForever, 0, false, kDevicePoll);
  }
}

void AudioEngine::stopWaitingForDevice() {
  if (!opener_) return;
  opener_.reset();
  if (Director* director = Director::getInstanceIfAlive()) director->getScheduler()->unschedule(kDevicePoll, this);
}

// Runs from the frame poll and from each getBackend(), and does nothing until the opener has a
// backend to give. The swap bypasses setBackend() because that would forget the music that has to
// carry over.
void AudioEngine::joinOpenedDevice() {
  if (!opener_) return;
  std::unique_ptr<AudioBackend> opened = opener_->take();
  if (!opened) return;
  stopWaitingForDevice();
  if (std::strcmp(opened->getName(), "silent") == 0) return;  // the opener logged why
  log("AudioEngine: sound device open (%s)", opened->getName());
  backend_ = std::move(opened);
  // A new device knows nothing of volumes set during the silence, so they are handed over before
  // the music starts.
  backend_->setEffectsVolume(effectsVolume_);
  backend_->setMusicVolume(musicVolume_);
  // Effects begun in silence are not replayed (they read as ended); the music is.
  if (musicState_ == MusicState::kStopped) return;
  // The backend interface has no start position, so the track begins anew on the device. Paused
  // music is started and then paused, which leaves the device something to resume.
  if (!backend_->playMusic(musicPath_, musicLoops_)) {
    musicState_ = MusicState::kStopped;
    musicPath_.clear();
  } else if (musicState_ == MusicState::kPaused) {
    backend_->pauseMusic();
  }
}

std::unique_ptr<AudioBackend> AudioEngine::createDefaultBackend() {
  const char* choice = std::getenv("TAVISU_AUDIO");
  const std::string name = choice ? choice : "";
  if (name == "recording") return std::make_unique<RecordingAudioBackend>();
  if (name == "silent") return std::make_unique<NullAudioBackend>();
  return SdlAudioBackend::open();
}

void AudioEngine::ensureBackend() {
  if (backend_) return;
  if (deviceRequested()) {
    openDeviceInBackground(&SdlAudioBackend::openOnWorkerThread);
  } else {
    setBackend(createDefaultBackend());
  }
}

void AudioEngine::forgetState() {
  effects_.clear();
  musicState_ = MusicState::kStopped;
  musicPath_.clear();
}

void AudioEngine::preloadEffect(const std::string& path) { getBackend().preloadEffect(path); }

void AudioEngine::unloadEffect(const std::string& path) { getBackend().unloadEffect(path); }

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  // Ended effects are dropped first, which keeps the map from growing with every sound. The id is
  // used up only on success: if id 7 fails to start, the next attempt is given 7 again.
  collectFinishedEffects();
  const int id = nextId_;
  if (!getBackend().playEffect(id, path, loop, pitch, pan, clampVolume(gain))) return kInvalidId;
  ++nextId_;
  effects_[id] = EffectState::kPlaying;
  return id;
}

void AudioEngine::stopEffect(int id) {
  // An id that is unknown, already ended or kInvalidId erases nothing, and the backend is not
  // called.
  if (effects_.erase(id) == 0) return;
  getBackend().stopEffect(id);
}

void AudioEngine::pauseEffect(int id) {
  auto it = effects_.find(id);
  if (it == effects_.end() || it->second != EffectState::kPlaying) return;
  it->second = EffectState::kPaused;
  getBackend().pauseEffect(id);
}

void AudioEngine::resumeEffect(int id) {
  auto it = effects_.find(id);
  if (it == effects_.end() || it->second != EffectState::kPaused) return;
  it->second = EffectState::kPlaying;
  getBackend().resumeEffect(id);
}

void AudioEngine::pauseAllEffects() {
  for (auto& entry : effects_) {
    if (entry.second == EffectState::kPlaying) entry.second = EffectState::kPaused;
  }
  getBackend().pauseAllEffects();
}

// Effects paused one by one through pauseEffect() are resumed here too, as the map does not record
// who paused them.
void AudioEngine::resumeAllEffects() {
  for (auto& entry : effects_) {
    if (entry.second == EffectState::kPaused) entry.second = EffectState::kPlaying;
  }
  getBackend().resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
  effects_.clear();
  getBackend().stopAllEffects();
}

AudioEngine::EffectState AudioEngine::getEffectState(int id) {
  collectFinishedEffects();
  auto it = effects_.find(id);
  // An effect that was stopped, ended by itself or never started has no entry, so all three read
  // as kStopped.
  return it == effects_.end() ? EffectState::kStopped : it->second;
}

void AudioEngine::collectFinishedEffects() {
  AudioBackend& backend = getBackend();
  for (auto it = effects_.begin(); it != effects_.end();) {
    // Only playing effects are asked about; a paused one keeps its entry until it is resumed or
    // stopped, whatever the backend reports.
    const bool ended = it->second == EffectState::kPlaying && !backend.isEffectSounding(it->first);
    it = ended ? effects_.erase(it) : std::next(it);
  }
}

void AudioEngine::setEffectsVolume(float volume) {
  // Stored before getBackend(), so a device joining in that call already receives the new volume.
  // A value of 1.5 is kept as 1.
  effectsVolume_ = clampVolume(volume);
  getBackend().setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) { getBackend().preloadMusic(path); }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  // If the device joins during getBackend(), it may briefly take up the previous track, which this
  // call then replaces.
  const bool started = getBackend().playMusic(path, loop);
  musicState_ = started ? MusicState::kPlaying : MusicState::kStopped;
  musicPath_ = started ? path : std::string();
  musicLoops_ = loop;
}

void AudioEngine::stopBackgroundMusic() {
  if (musicState_ == MusicState::kStopped) return;
  // Set before getBackend(): a device joining right there finds the music stopped and does not
  // start it.
  musicState_ = MusicState::kStopped;
  getBackend().stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  // getMusicState() rather than the field, so a track that has already ended is not marked as
  // paused.
  if (getMusicState() != MusicState::kPlaying) return;
  musicState_ = MusicState::kPaused;
  getBackend().pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  if (musicState_ != MusicState::kPaused) return;
  musicState_ = MusicState::kPlaying;
  getBackend().resumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
  if (musicState_ == MusicState::kStopped) return;
  getBackend().rewindMusic();
}

AudioEngine::MusicState AudioEngine::getMusicState() {
  if (musicState_ == MusicState::kPlaying && !getBackend().isMusicSounding()) musicState_ = MusicState::kStopped;
  return musicState_;
}

bool AudioEngine::isBackgroundMusicPlaying() { return getMusicState() == MusicState::kPlaying; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  getBackend().setMusicVolume(musicVolume_);
}

}  // namespace engine
