/*
 * Translates between the texts, tile ids and gids of a stage map and the gimmick kinds, by
 * searching small constant tables. Where a table is ordered by direction or size, the index found
 * is itself the answer, so reordering its entries changes the result. Ids that match nothing yield
 * a neutral value instead of an error.
 */
#include "Game/Gimmick/GimmickCatalog.h"

#include <algorithm>

const std::array<GimmickCatalog::KindEntry, 11> GimmickCatalog::kKinds = {{
    {kBlackHole, "blackHole"},
    {kCannon, "cannon"},
    {kCoin, "coin"},
    {kFlying, "flying"},
    {kGear, "gear"},
    {kMoving, "moving"},
    {kMovingNeedle, "movingNeedle"},
    {kMovingRectangle, "movingRectangle"},
    {kNeedle, "needle"},
    {kPendulum, "pendulum"},
    {kWind, "wind"},
}};

GimmickCatalog::GameObjectType GimmickCatalog::kindOfType(const std::string& type) {
  for (const KindEntry& entry : kKinds) {
    if (type == entry.type) return entry.kind;
  }
  return kNone;
}

bool GimmickCatalog::isEnemyType(const std::string& type) {
  const GameObjectType kind = kindOfType(type);
  // Unknown types count as enemies here, so a misspelt type adds an enemy.
  return kind == kNone || kind == kFlying || kind == kMoving;
}

int GimmickCatalog::coinIdOfTile(uint32_t gid) {
  // This guard keeps the unsigned subtraction below from wrapping around.
  if (gid < kFirstCoinTile) return 0;
  const uint32_t offset = gid - kFirstCoinTile;
  const uint32_t row = offset / 40, column2 = offset % 40;
  // Gid 1212 has offset 86, so row 2 and column2 6, which gives coin 24. An odd column2 lies
  // between two coin tiles.
  if (row > 9 || column2 % 2 != 0 || column2 / 2 > 9) return 0;
  return static_cast<int>(10 * row + column2 / 2 + 1);
}

int GimmickCatalog::needleDirectionOfTile(uint32_t gid) {
  const auto found = std::find(kNeedleTiles.begin(), kNeedleTiles.end(), gid);
  return found == kNeedleTiles.end() ? -1 : static_cast<int>(found - kNeedleTiles.begin());
}

std::string GimmickCatalog::typeOfObjectGid(uint32_t gid) {
  const auto in = [gid](const auto& gids) {
    return std::find(gids.begin(), gids.end(), static_cast<int>(gid)) != gids.end();
  };
  if (gid == static_cast<uint32_t>(kBlackHoleGid)) return "blackHole";
  if (gid == static_cast<uint32_t>(kCannonGid)) return "cannon";
  if (gid == static_cast<uint32_t>(kPendulumGid)) return "pendulum";
  if (in(kMovingNeedleGids)) return "movingNeedle";
  if (in(kWindGids)) return "wind";
  if (in(kGearGids)) return "gear";
  return "";
}

// The enemy gid is tested separately because typeOfObjectGid returns "" for it as well.
bool GimmickCatalog::isListedObjectGid(uint32_t gid) { return gid == kEnemyGid || !typeOfObjectGid(gid).empty(); }
