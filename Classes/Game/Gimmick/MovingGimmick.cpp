/*
 * Reads a path from the map, turns it into one action and steps that action while its trigger
 * allows. readMotion must run before bindMotion, which builds the action from the stored settings.
 */
#include "Game/Gimmick/MovingGimmick.h"

#include "Game/Gimmick/GimmickProperties.h"
#include "actions/CompositeActions.h"
#include "actions/IntervalActions.h"

void MovingGimmick::proceedStep(float dt, bool ballReleased, const engine::Vec2& point) {
  if (!moveAction) return;
  if (triggerType == kTriggerGameStart && !ballReleased) return;
  // Skipped frames are not made up later, so the move starts from its beginning when the trigger
  // opens.
  if (triggerType == kTriggerInArea && !inAreaTriggered) return;
  moveAction->step(dt);
}

std::string MovingGimmick::getGroup() const { return engine::valueAt(properties, "group").asString(); }

void MovingGimmick::readMotion(const GimmickProperties& reader, const engine::Vec2& offset) {
  // The offset applies only to a key that was read: with a 4 × 4 footprint, destinationX 320
  // becomes 288.
  if (reader.readFloat("destinationX", destination.x)) destination.x += offset.x;
  if (reader.readFloat("destinationY", destination.y)) destination.y += offset.y + fieldBaseY();
  reader.readPositiveFloat("duration", duration);
  const std::string action = reader.readString("actionType");
  // Unknown or missing texts match none of these tests and keep the defaults, roundTrip and none.
  if (action == "oneWay") actionType = kOneWay;
  if (action == "roundTrip") actionType = kRoundTrip;
  const std::string trigger = reader.readString("triggerType");
  if (trigger == "none") triggerType = kTriggerNone;
  if (trigger == "gameStart") triggerType = kTriggerGameStart;
  if (trigger == "inArea") triggerType = kTriggerInArea;
}

void MovingGimmick::bindMotion(engine::Node* target) {
  // The return leg leads back to this point, so the target must be placed beforehand.
  const engine::Vec2 start = target->getPosition();
  engine::Action* move = nullptr;
  if (actionType == kOneWay) {
    move = engine::MoveTo::create(duration, destination);
  } else {
    // Each leg takes the full duration, so the default of 3 makes a round trip of 6 seconds.
    move = engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(duration, destination), engine::MoveTo::create(duration, start)}));
  }
  moveAction = bindSteppedAction(move, target);
}
