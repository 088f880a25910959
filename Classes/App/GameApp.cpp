#include "App/GameApp.h"

#include "App/PlaceholderScene.h"
#include "Database/DatabaseSetup.h"
#include "Manager/GameManager.h"
#include "base/Log.h"

namespace {
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 1704;
}  // namespace

GameApp& GameApp::getInstance() {
  static GameApp* app = new GameApp();  // lives for the whole process
  return *app;
}

GameApp::GameApp() { engine::log("main: GameApp created"); }

bool GameApp::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  // The host shell has made the view before launch.
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0f / 60);
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
  initSqlite();
  GameManager::getInstance()->initialize();
  director->runWithScene(PlaceholderScene::createScene());
  return true;
}

void GameApp::initSqlite() { DatabaseSetup::initSqlite(); }

void GameApp::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  GameManager::getInstance()->saveData();
}

void GameApp::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
