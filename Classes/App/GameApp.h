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
  // Starts decoding the first screens' pictures on worker threads, so they decode while the
  // launch reads the database. A shell calls it before the launch.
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
