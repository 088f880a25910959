#pragma once

class GameManager;

// Fills the master members of the model from the master tables, once per start, after the
// master-data check and any import: parameters, areas, characters, stages, events, gacha,
// keywords, notifications, named numbers and words; then the weighted gacha lists and the
// starting coins of a fresh install. The logo scene's initData() is this.
class MasterDataLoader {
 public:
  // Lists longer than this are not built: each lot is one int, and weights come from
  // downloaded data.
  static constexpr long long kMaxGachaLots = 1 << 20;

  // On GameManager::getInstance().
  static void initData();
  static void initData(GameManager* model);
};
