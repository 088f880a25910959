#include "App/GameApp.h"

GameApp& GameApp::getInstance() {
  static GameApp app;
  return app;
}

bool GameApp::applicationDidFinishLaunching() { return true; }
void GameApp::applicationDidEnterBackground() {}
void GameApp::applicationWillEnterForeground() {}
