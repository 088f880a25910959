/*
 * Builds a cannon that spins step by step, and derives the shot from the node's rotation at the
 * moment of asking. The state selects the animation only; it does not stop the spin.
 */
#include "Game/Gimmick/Cannon.h"

#include <cmath>

#include "Game/Gimmick/GimmickLayout.h"
#include "Game/Gimmick/GimmickProperties.h"

namespace {
const char* const kLayout = "gimmick_gun.csb";
}

Cannon* Cannon::initialize(const engine::ValueMap& map) {
  setKind(kCannon, false, 3, 3);
  GimmickProperties reader(map, "cannon");
  readCommonKeys(reader);
  reader.readFloat("shootingImpulse", shootingImpulse);
  reader.readFloat("touchAreaRadius", touchAreaRadius);
  float rotation = 100.0f;
  reader.readFloat("rotation", rotation);
  buildObjectNode(kLayout, placedPosition(), reader.kind());
  attachListBody("gimmick_gun", reader.kind());
  addObjectNode(0);
  playLoop(kLayout, "wait");
  // The spin is bound to objectNode, so the node has to be built first; proceedStep relies on this
  // action being set.
  spinAction = bindSpin(objectNode, rotation);
  return this;
}

void Cannon::proceedStep(float dt, bool ballReleased, const engine::Vec2& point) { spinAction->step(dt); }

void Cannon::setCannonState(CannonState state) {
  cannonState = state;
  switch (state) {
    case Wait:
      GimmickLayout::play(kLayout, objectNode, "wait", true);
      break;
    case Tap:
      GimmickLayout::play(kLayout, objectNode, "tap", true);
      break;
    case Shot:
      // Shot does not loop, so its end callback can bring the state and the animation back to Wait
      // together.
      GimmickLayout::play(kLayout, objectNode, "shot", false, [this] { setCannonState(Wait); });
      break;
  }
}

engine::Vec2 Cannon::getShootingImpulse() const {
  // Whole degrees, remainder with the sign of the rotation, as the aim has always been computed.
  const int degrees = static_cast<int>(objectNode->getRotation());
  // Rotation 450 leaves 90, so theta is 180° and the shot goes right; -30 gives 60° and a shot up
  // and to the left.
  const float theta = static_cast<float>(degrees % 360 + 90) * static_cast<float>(M_PI / 180.0);
  return engine::Vec2(-std::cos(theta) * shootingImpulse, std::sin(theta) * shootingImpulse);
}

engine::Vec2 Cannon::getPos() const { return objectNode->getPosition(); }
