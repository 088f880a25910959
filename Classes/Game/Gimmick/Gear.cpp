/*
 * Builds a cog whose tile id selects its size, layout and body together, and turns it by stepping
 * one stored action. For example, gid 270 gives kind 1, a 7 × 7 footprint, "gimmick_gear_1.csb"
 * and body "gear_1". initialize must run before proceedStep, which uses spinAction without a null
 * check.
 */
#include "Game/Gimmick/Gear.h"

#include <algorithm>
#include <cstdio>

#include "Game/Gimmick/GimmickProperties.h"

int Gear::gearKindFromGid(int gid) {
  const auto& gids = GimmickCatalog::kGearGids;
  const auto found = std::find(gids.begin(), gids.end(), gid);
  // Index 0 is also the fallback, so a missing gid builds the smallest gear.
  return found == gids.end() ? 0 : static_cast<int>(found - gids.begin());
}

Gear* Gear::initialize(const engine::ValueMap& map) {
  GimmickProperties reader(map, "gear");
  int gid = 0;
  reader.readInt("gid", gid);
  gearKind = gearKindFromGid(gid);
  const int size = 5 + 2 * gearKind;
  setKind(kGear, false, size, size);
  readCommonKeys(reader);
  float rotation = 50.0f;
  reader.readFloat("rotation", rotation);
  char layoutFile[48];
  std::snprintf(layoutFile, sizeof layoutFile, "%s%d.csb", "gimmick_gear_", gearKind);
  char bodyName[32];
  std::snprintf(bodyName, sizeof bodyName, "%s%d", "gear_", gearKind);
  buildObjectNode(layoutFile, placedPosition(), reader.kind());
  attachListBody(bodyName, reader.kind());
  addObjectNode(0);
  spinAction = bindSpin(objectNode, rotation);
  return this;
}

void Gear::proceedStep(float dt, bool ballReleased, const engine::Vec2& point) { spinAction->step(dt); }
