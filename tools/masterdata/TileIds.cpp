/*
 * Fixed lookups that sort the numbers and type names of a stage map into coins, needles, gimmicks
 * and enemies. They keep no state beyond two constant tables, each built on first use.
 */
#include "TileIds.h"

#include <map>
#include <set>

namespace masterdata {
namespace {

const std::map<unsigned, std::string>& objectGids() {
  static const std::map<unsigned, std::string> kGids = {
      {5, "blackHole"},      {10, "wind"},          {15, "wind"},          {53, "wind"},
      {59, "wind"},          {262, "gear"},         {270, "gear"},         {280, "gear"},
      {284, "cannon"},       {411, "pendulum"},     {517, "movingNeedle"}, {522, "movingNeedle"},
      {578, "movingNeedle"}, {580, "movingNeedle"}, {TileIds::kEnemyGid, ""},
  };
  return kGids;
}

}  // namespace

// Coins sit in every second column of a grid 40 tiles wide, ten to a row for ten rows. Gid 1168
// has offset 42, so row 1 and column 2, which gives coin 12; the last coin, 100, is gid 1504.
int TileIds::coinIdOfTile(unsigned gid) {
  if (gid < kFirstCoinTile) return 0;
  unsigned offset = gid - kFirstCoinTile;
  unsigned row = offset / 40;
  unsigned column2 = offset % 40;
  if (row > 9 || column2 % 2 != 0 || column2 / 2 > 9) return 0;
  return static_cast<int>(10 * row + column2 / 2 + 1);
}

bool TileIds::isNeedleTile(unsigned gid) { return gid == 194 || gid == 196 || gid == 198 || gid == 200; }

std::string TileIds::objectTypeOfGid(unsigned gid) {
  auto found = objectGids().find(gid);
  return found == objectGids().end() ? "" : found->second;
}

// Tells the enemy gid, listed with an empty type, from an unlisted gid; objectTypeOfGid returns
// the same for both.
bool TileIds::isListedObjectGid(unsigned gid) { return objectGids().count(gid) > 0; }

// Works by exclusion, so a new gimmick type in objectGids must be added here too or it counts as
// an enemy.
bool TileIds::isEnemyType(const std::string& type) {
  static const std::set<std::string> kOtherKinds = {"blackHole",       "cannon", "coin",     "gear", "movingNeedle",
                                                    "movingRectangle", "needle", "pendulum", "wind"};
  return kOtherKinds.count(type) == 0;
}

}  // namespace masterdata
