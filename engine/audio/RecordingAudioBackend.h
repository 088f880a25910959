#pragma once
#include <cstdint>
#include <map>
#include <set>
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

// Silent like NullAudioBackend, and keeps the calls for tests and scripted runs: the last
// kKeptCalls of them in order, and the name of every effect that ever played, so a long run
// (the exerciser's hours of play) does not grow with every sound. An effect sounds for its
// file's length on the engine clock (a looping one until it is stopped), so the engine lets it
// go as a device would.
class RecordingAudioBackend : public NullAudioBackend {
 public:
  // Calls kept in order; older ones are let go past this many (at most twice as many are held).
  static constexpr size_t kKeptCalls = 4096;

  const char* getName() const override { return "recording"; }
  // The kept calls, oldest first.
  const std::vector<AudioCall>& getCalls() const { return calls_; }
  // The kept calls of one operation, in order.
  std::vector<AudioCall> callsOf(const std::string& operation) const;
  // The paths given to playEffect among the kept calls, in order.
  std::vector<std::string> playedEffects() const;
  // Whether any effect whose path contains `fragment` played since the start (or clear()).
  bool hasPlayed(const std::string& fragment) const;
  void clear() {
    calls_.clear();
    everPlayed_.clear();
  }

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
  void setMusicVolume(float volume) override;

 private:
  // An effect the device would still be playing; times in engine-clock milliseconds.
  struct Sounding {
    bool loop = false;
    bool paused = false;
    int64_t endsAt = 0;     // while playing
    int64_t remaining = 0;  // while paused
  };
  // A file whose length cannot be read plays this long.
  static constexpr int64_t kUnknownLengthMs = 2000;

  void record(const std::string& operation, const std::string& path = "", int id = 0, float value = 0.f);
  int64_t lengthOf(const std::string& path);
  void forgetEnded();
  void pause(Sounding& effect);
  void resume(Sounding& effect);

  std::vector<AudioCall> calls_;
  std::set<std::string> everPlayed_;
  std::map<int, Sounding> sounding_;
  std::map<std::string, int64_t> lengths_;
};

}  // namespace engine
