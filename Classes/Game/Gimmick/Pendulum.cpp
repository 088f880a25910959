/*
 * Swings a node by rotating it about its own origin, which initialize() lifts threadLength above
 * the placed position, so the thread drawn below it follows the turn.
 */
#include "Game/Gimmick/Pendulum.h"

#include <cmath>

#include "Game/Gimmick/GimmickProperties.h"
#include "draw/DrawNode.h"

Pendulum* Pendulum::initialize(const engine::ValueMap& map) {
  setKind(kPendulum, false, 4, 4);
  GimmickProperties reader(map, "pendulum");
  readCommonKeys(reader);
  reader.readFloat("threadLength", threadLength);
  reader.readPositiveFloat("maxAngle", maxAngle);
  reader.readPositiveFloat("angleSpeed", angleSpeed);
  // The gimmick node is the pivot; at rest the weight hangs at the placed position.
  setPosition(placedPosition() + engine::Vec2(0, threadLength));
  buildObjectNode("gimmick_swing.csb", engine::Vec2(0, -threadLength), reader.kind());
  attachListBody("swing", reader.kind());
  addObjectNode(1);
  auto* thread = engine::DrawNode::create();
  thread->drawSegment(engine::Vec2::ZERO, engine::Vec2(0, -threadLength), 3.0f, engine::Color4F(0, 0, 0, 1));
  addChild(thread, 0);
  return this;
}

void Pendulum::proceedStep(float dt, bool ballReleased, const engine::Vec2& point) {
  // With the defaults the step is (30 - 0 + 1) / 10 = 3.1 degrees at the bottom and 0.1 at 30
  // degrees. Without angleSpeed it would shrink to nothing before the limit and the swing would
  // never turn.
  angle += swingDirection * (maxAngle - std::fabs(angle) + angleSpeed) / stepDivisor;
  if (swingDirection == -1) {
    if (angle < -maxAngle) {
      swingDirection = 1;
      // Re-arms the crossing for the new direction, so playSound() runs once per half swing.
      crossedRight = false;
    } else if (!crossedLeft && angle < 0) {
      crossedLeft = true;
      playSound();
    }
  } else {
    if (angle > maxAngle) {
      swingDirection = -1;
      crossedLeft = false;
    } else if (!crossedRight && angle > 0) {
      crossedRight = true;
      playSound();
    }
  }
  setRotation(angle);
}
