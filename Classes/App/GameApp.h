#pragma once
#include <string>

#include "scene/Director.h"

// The application object: created once when the library loads, called at launch and when the
// app goes to the background and comes back.
class GameApp : public engine::ApplicationDelegate {
 public:
  static GameApp& getInstance();

  // Display, database, rewarded-video callback, model, kits, then the loading scene.
  bool applicationDidFinishLaunching();
  // What the first screens need that does not need the database: their pictures decoding on
  // worker threads, the loading screen's layout parsed and its font opened, all kept in the
  // engine's caches. A shell calls it before the launch.
  static void prepareFirstScreens();
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initSqlite();
  // Turns the shell's rewarded-video codes into the model's flags and the named events.
  static void setAdCB();
  // Cancels every notification and schedules the ones the player gets while away.
  static void setLocalPush();

  // The static file host the game syncs from; empty means the build's default.
  void setFileHostUrl(const std::string& url) { fileHostUrl_ = url; }
  const std::string& getFileHostUrl() const { return fileHostUrl_; }

 private:
  GameApp();
  static void registerAdKits();
  static void runFirstScene();
  std::string fileHostUrl_;
};
