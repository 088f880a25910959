/*
 * Sets up the black hole from its map properties and computes its pull on the ball. The force and
 * radius read during initialize feed every later getBallImpulse call.
 */
#include "Game/Gimmick/BlackHole.h"

#include "Game/Gimmick/GimmickLayout.h"
#include "Game/Gimmick/GimmickProperties.h"
#include "particles/ParticleSystem.h"

namespace {
const char* const kLayout = "gimmick_blackhole.csb";
}

BlackHole* BlackHole::initialize(const engine::ValueMap& map) {
  setKind(kBlackHole, true, 5, 5);
  GimmickProperties reader(map, "blackHole");
  readCommonKeys(reader);
  reader.readFloat("blackHoleForce", blackHoleForce);
  reader.readFloat("rangeRadius", rangeRadius);
  // The radius must be read before this point, because the particle spread below uses it.
  buildObjectNode(kLayout, placedPosition(), reader.kind());
  // Particles are born anywhere up to the edge of the pull's range.
  if (auto* particles = GimmickLayout::findParticles(objectNode)) particles->setStartRadiusVar(rangeRadius);
  attachListBody("gimmick_blackhole", reader.kind());
  addObjectNode(1);
  playLoop(kLayout, "action");
  return this;
}

engine::Vec2 BlackHole::getBallImpulse(float dt, const engine::Vec2& ballPosition) {
  if (!objectNode) return engine::Vec2::ZERO;
  const engine::Vec2 toCentre = objectNode->getPosition() - ballPosition;
  const float distanceSquared = toCentre.lengthSquared();
  // The zero test also protects the division below.
  if (distanceSquared == 0 || toCentre.length() >= rangeRadius) return engine::Vec2::ZERO;
  // With force 1000 and the centre 50 to the right, (50, 0) × 1000 ÷ 2500 gives (20, 0); at 100 it
  // gives (10, 0).
  return toCentre * (blackHoleForce / distanceSquared);
}
