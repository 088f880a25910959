#pragma once

// The application object: created once when the library loads, called at launch and on
// background and foreground.
class GameApp {
 public:
  static GameApp& getInstance();
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
};
