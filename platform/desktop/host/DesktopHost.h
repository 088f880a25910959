#pragma once
#include <functional>
#include <string>

#include "base/Geometry.h"

#include "Native/HostMethodKey.h"
#include "Native/HostMethodTable.h"
#include "host/AdPlaceholders.h"
#include "host/AnalyticsRecorder.h"
#include "host/BrowserLauncher.h"
#include "host/DialogController.h"
#include "host/LocalNotificationScheduler.h"
#include "host/MainThreadQueue.h"
#include "host/OverlayOwners.h"
#include "host/RewardedVideoPlayer.h"
#include "host/ShareStore.h"
#include "host/TextFieldController.h"

class HostPresenter;
class ProcessLauncher;

// The desktop backend of the host-method table: every method the bridges call does its job
// here, and the answers come back to the game through the same native callbacks the activity
// uses, queued and delivered by pump() on the main thread.
class DesktopHost {
 public:
  struct Options {
    float videoSeconds = 3.0f;
    kVideoFailure videoFailure = kVideoFailure::kNone;
    // What the i-mobile kit reports as the display, in pixels (the window's size).
    int displayWidth = 540;
    int displayHeight = 960;
    // restartApp and reloadIntent; without one they are only logged.
    std::function<void()> onRestart;
  };

  DesktopHost(HostPresenter& presenter, ProcessLauncher& launcher, Options options);
  ~DesktopHost();  // takes its methods out of the table
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Fills the host-method table and reports the rewarded video as loaded (or failed).
  void install();
  // Once per frame, on the main thread, before the frame: lets the presenter follow the
  // running scene, ends finished helper programs, moves the video on by `dt` seconds, shows
  // the notifications that came due, and delivers the shell's queued answers to the game.
  void pump(float dt);

  void setDisplaySize(int width, int height);

  // The game was ended and is launched again in this process: it gets what a new process
  // would see. Every overlay closes unanswered, answers still queued are dropped (they were
  // meant for the game that ended), the ad kits forget their registrations, and the video's
  // start-up report is sent again.
  void startOver();
  // At the end of every frame, with the scene shown then (during a fade, the incoming one):
  // overlays opened in the frame become that scene's, and the ones another scene opened close,
  // for that scene has exited.
  void followScene(const void* scene);
  // What covers the design point `p` and so takes a touch there, for a script to name; "" when
  // the game gets it.
  std::string coverAt(const engine::Vec2& p) const;

  DialogController& dialogs() { return dialogs_; }
  TextFieldController& textField() { return textField_; }
  RewardedVideoPlayer& video() { return video_; }
  AnalyticsRecorder& analytics() { return analytics_; }
  AdPlaceholders& ads() { return ads_; }
  LocalNotificationScheduler& notifications() { return notifications_; }

 private:
  void on(const NativeExt::HostMethodKey& key, std::function<void(const NativeExt::HostArgs&)> action);
  void answer(const NativeExt::HostMethodKey& key, NativeExt::HostMethod method);
  void installCommon();
  void installDialogsAndTextField();
  void installShareAndNotifications();
  void installAdKits();
  void installTracking();
  void share(const std::string& service, const NativeExt::HostArgs& args);
  void restart();
  bool isShown(const OverlayOwners::Key& key) const;
  void close(const OverlayOwners::Key& key);

  HostPresenter& presenter_;
  ProcessLauncher& launcher_;
  Options options_;
  MainThreadQueue queue_;
  BrowserLauncher browser_;
  DialogController dialogs_;
  TextFieldController textField_;
  RewardedVideoPlayer video_;
  LocalNotificationScheduler notifications_;
  AnalyticsRecorder analytics_;
  ShareStore shares_;
  AdPlaceholders ads_;
  OverlayOwners owners_;
};
