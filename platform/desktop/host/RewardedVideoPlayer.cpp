/*
 * Runs one video at a time: show starts it, advance counts its seconds down, and the ways out all
 * go through stop. Since stop clears the playing flag before a closing code is reported, a second
 * way out finds nothing playing and reports nothing.
 */
#include "host/RewardedVideoPlayer.h"

#include "Native/AdNativeBridge.h"
#include "base/Log.h"
#include "host/HostPresenter.h"

using NativeExt::AdNativeBridge;

RewardedVideoPlayer::RewardedVideoPlayer(HostPresenter& presenter, std::function<void(int code)> report, float seconds,
                                         kVideoFailure failure)
    : presenter_(presenter), report_(std::move(report)), seconds_(seconds > 0 ? seconds : 0), failure_(failure) {}

void RewardedVideoPlayer::announce() {
  report_(failure_ == kVideoFailure::kLoad ? AdNativeBridge::kVideoOnFailed : AdNativeBridge::kVideoOnLoad);
}

void RewardedVideoPlayer::show() {
  if (playing_) {
    engine::log("host: rewarded video already playing; request ignored");
    return;
  }
  if (failure_ != kVideoFailure::kNone) {
    engine::log("host: rewarded video cannot play (failure selected)");
    report_(AdNativeBridge::kVideoOnStartFailed);
    return;
  }
  engine::log("host: rewarded video playing for %.1f s", seconds_);
  playing_ = true;
  secondsLeft_ = seconds_;
  // The callback captures this, so the player must outlive the presenter's use of it.
  presenter_.showVideo(seconds_, [this] { closeEarly(); });
  report_(AdNativeBridge::kVideoOnStart);
}

void RewardedVideoPlayer::advance(float dt) {
  if (!playing_) return;
  secondsLeft_ -= dt;
  // With a length of 0 the first advance ends the video, after its start was reported.
  if (secondsLeft_ <= 0) {
    watchToEnd();
    return;
  }
  presenter_.updateVideo(secondsLeft_);
}

bool RewardedVideoPlayer::stop() {
  if (!playing_) return false;
  // Cleared before closeVideo, so a close callback arriving from inside that call reports nothing.
  playing_ = false;
  presenter_.closeVideo();
  return true;
}

bool RewardedVideoPlayer::watchToEnd() {
  if (!stop()) return false;
  report_(AdNativeBridge::kVideoOnReward);
  report_(AdNativeBridge::kVideoOnFinished);
  return true;
}

bool RewardedVideoPlayer::closeEarly() {
  if (!stop()) return false;
  report_(AdNativeBridge::kVideoOnRewardCanceled);
  return true;
}

bool RewardedVideoPlayer::failPlaying() {
  if (!stop()) return false;
  report_(AdNativeBridge::kVideoOnStartFailed);
  return true;
}
