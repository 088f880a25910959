#pragma once
#include <functional>

class HostPresenter;

// Which part of the rewarded video fails, for trying the game's failure paths.
enum class kVideoFailure {
  kNone,
  kLoad,   // 101 at start-up instead of 100
  kStart,  // 103 instead of playing
};

// The rewarded video as the ad kit reports it: 100 (or 101) once at start-up; on show 102,
// then after its seconds 105 and 104; 106 when closed early; 103 when it cannot play.
class RewardedVideoPlayer {
 public:
  RewardedVideoPlayer(HostPresenter& presenter, std::function<void(int code)> report, float seconds,
                      kVideoFailure failure);

  void announce();
  void show();
  // Moves the video on by one frame; it ends by itself when its time is up.
  void advance(float dt);
  bool isPlaying() const { return playing_; }

  // The player's (or a script's) way out of the video on screen; false when none is playing.
  bool watchToEnd();
  bool closeEarly();
  bool failPlaying();
  // Takes the video off the screen without a report; false when none is playing.
  bool dismiss() { return stop(); }

  void setFailure(kVideoFailure failure) { failure_ = failure; }

 private:
  bool stop();

  HostPresenter& presenter_;
  std::function<void(int code)> report_;
  float seconds_;
  kVideoFailure failure_;
  bool playing_ = false;
  float secondsLeft_ = 0;
};
