#pragma once
#include <string>

#include "scene/Director.h"

// The application object: created once when the library loads, called at launch and when the
// app goes to the background and comes back.
class GameApp : public engine::ApplicationDelegate {
 public:
  static GameApp& getInstance();

  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initSqlite();

  // The static file host the game syncs from; empty means the build's default.
  void setFileHostUrl(const std::string& url) { fileHostUrl_ = url; }
  const std::string& getFileHostUrl() const { return fileHostUrl_; }

 private:
  GameApp();
  std::string fileHostUrl_;
};
