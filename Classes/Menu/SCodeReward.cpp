/*
 * Turns a keyword's record into its reward, a character or coins, and marks the keyword used. The
 * type decides how incentiveDetail is read: as a character id or as an amount of coins.
 */
#include "Menu/SCodeReward.h"

#include "Manager/CoinLedger.h"
#include "Manager/GameManager.h"
#include "Manager/GameRules.h"
#include "base/Log.h"

namespace {
constexpr int kCharacterReward = 0;
constexpr int kCoinReward = 1;
}  // namespace

SCodeReward::Kind SCodeReward::grant(int id) {
  GameManager* model = GameManager::getInstance();
  const auto found = model->sCodes.find(id);
  if (found == model->sCodes.end()) return Kind::kNone;
  const SCode& code = found->second;
  Kind kind = Kind::kNone;
  if (code.incentiveType == kCharacterReward) {
    GameRules::addCharacter(code.incentiveDetail);
    kind = Kind::kCharacter;
  } else if (code.incentiveType == kCoinReward) {
    // With a detail of 300 the player gets 300 coins.
    CoinLedger::change(model->userStatus, code.incentiveDetail, "keyword");
    model->setDirty(UserDataType::kUserStatus);
    kind = Kind::kCoins;
  } else {
    engine::log("SCodeReward: keyword %d has reward type %d; nothing given", id, code.incentiveType);
    // Returns before the mark below, so the keyword stays unused.
    return kind;
  }
  // Marked before the save, so that reward and used mark are written together.
  model->userSCodes[id] = UserSCode{id, true};
  model->setDirty(UserDataType::kUserSCode);
  model->saveData();
  return kind;
}
