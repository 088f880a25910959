/*
 * Keeps construction apart from loading: getInstance only allocates, init reads the switches.
 */
#include "Database/GameData.h"

#include <new>

GameData* GameData::getInstance() {
  static GameData* instance = new (std::nothrow) GameData();
  return instance;
}

bool GameData::init() {
  SaveData::init();
  loadMaster();
  return true;
}
