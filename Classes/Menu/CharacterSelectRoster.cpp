/*
 * Decides which characters are listed and in what order, using a map sorted by display order, and
 * derives picture paths from ids.
 */
#include "Menu/CharacterSelectRoster.h"

#include "Manager/GameManager.h"
#include "Manager/GameRules.h"
#include "base/Log.h"

std::map<int, int> CharacterSelectRoster::displayOrderToId() {
  std::map<int, int> byOrder;
  for (const auto& entry : GameManager::getInstance()->characters) {
    const Character& character = entry.second;
    // Skipping before the map is written keeps a hidden character from taking the display order of
    // a listed one.
    if (!GameRules::hasCharacter(entry.first) && character.hideCharacterSelect) continue;
    byOrder[character.displayOrder] = entry.first;  // ascending ids: the higher id replaces
  }
  return byOrder;
}

std::vector<int> CharacterSelectRoster::listedIds(const std::map<int, int>& byOrder) {
  std::vector<int> ids;
  ids.reserve(byOrder.size());
  for (const auto& entry : byOrder) ids.push_back(entry.second);
  return ids;
}

std::string CharacterSelectRoster::thumbnailPath(int id) {
  // Character 1 uses chara_0.jpg.
  return engine::formatString("game_res/material/thumb_chara/chara_%d.jpg", id - 1);
}

std::string CharacterSelectRoster::illustrationPath(int id) {
  return engine::formatString("game_res/material/illust_chara/chara_%d.png", id - 1);
}
