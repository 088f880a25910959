/*
 * Buys one character with coins and reports the play. buy settles the whole purchase in the model
 * before it returns, so the gacha scene only has to animate a result that already stands; it then
 * asks isRare for the lighting and calls recordPlay.
 */
#include "Menu/GachaDraw.h"

#include <string>

#include "Manager/CoinLedger.h"
#include "Manager/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "Manager/GameRules.h"
#include "base/Log.h"

int GachaDraw::buy() {
  GameManager* model = GameManager::getInstance();
  if (!GameRules::hasEnoughGachaCoin()) return 0;
  const int characterId = GameRules::getGachaResult();
  if (model->characters.count(characterId) == 0) {
    // Charging for a character that cannot be shown or equipped would take coins for nothing.
    engine::log("GachaDraw: drew character %d, which the master data lacks; nothing bought", characterId);
    return 0;
  }
  // The price goes in as a negative change: at a price of 100 the ledger gets -100.
  CoinLedger::change(model->userStatus, -model->gachaCoin, "draw");
  model->setDirty(UserDataType::kUserStatus);
  GameRules::addCharacter(characterId);
  model->saveData();
  return characterId;
}

void GachaDraw::recordPlay(int characterId) {
  GameManager* model = GameManager::getInstance();
  const int count = ++model->userStatus.gachaPlayCount;
  // The raised count is only marked here; a later saveData writes it, such as the one on leaving
  // the gacha scene.
  model->setDirty(UserDataType::kUserStatus);
  NativeExt::CommonNativeBridge::sendEvent("Gacha" + std::to_string(count), std::to_string(characterId), "", 1);
}

bool GachaDraw::isRare(int characterId) {
  const auto& characters = GameManager::getInstance()->characters;
  auto it = characters.find(characterId);
  return it != characters.end() && it->second.rarity == 1;
}
