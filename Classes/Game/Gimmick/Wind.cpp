/*
 * Builds the wind picture, turned by its direction, with its particle life set and its action
 * looping.
 */
#include "Game/Gimmick/Wind.h"

#include "Game/Gimmick/GimmickLayout.h"
#include "Game/Gimmick/GimmickProperties.h"
#include "Game/Gimmick/QuarterTurn.h"
#include "particles/ParticleSystem.h"

namespace {
const char* const kLayout = "gimmick_wind.csb";
}

Wind* Wind::initialize(const engine::ValueMap& map) {
  // A local copy, because QuarterTurn::read() may write a direction into it; the reader works on
  // this copy to see that write.
  engine::ValueMap values = map;
  GimmickProperties reader(values, "wind");
  const QuarterTurn turn = QuarterTurn::read(reader, values, GimmickCatalog::kWindGids);
  const bool lying = turn.axis() == QuarterTurn::kHorizontal;
  // Directions 0 and 2 give 4 by 3; anything else, even no direction, gives 3 by 4.
  setKind(kWind, false, lying ? 4 : 3, lying ? 3 : 4);
  readCommonKeys(reader);
  float particleLifespan = 1.0f;
  reader.readFloat("particleLifespan", particleLifespan);
  buildObjectNode(kLayout, placedPosition(), reader.kind());
  if (auto* particles = GimmickLayout::findParticles(objectNode)) particles->setLife(particleLifespan);
  objectNode->setRotation(turn.rotation());
  addObjectNode(2);
  playLoop(kLayout, "action");
  return this;
}
