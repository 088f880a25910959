#include "Game/Gimmick/Gear.h"

#include <cstdio>

#include "Game/Gimmick/GimmickProperties.h"

int Gear::gearKindFromGid(int gid) {
  switch (gid) {
    case 270: return 1;
    case 280: return 2;
    default: return 0;
  }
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
