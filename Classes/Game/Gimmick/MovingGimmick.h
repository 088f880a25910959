#pragma once
#include <string>

#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/StateContext.h"
#include "actions/Action.h"

class GimmickProperties;

// What Moving, MovingNeedle and MovingRectangle share: a move between the start position and
// `destination`, once (oneWay) or back and forth for ever (roundTrip), which runs only while its
// trigger allows: always (none), once the ball is released (gameStart) or once a trigger area
// of the gimmick's group has been entered (inArea).
class MovingGimmick : public GameObject, public StateContext {
 public:
  enum ActionType { kOneWay = 0, kRoundTrip = 1 };
  enum TriggerType { kTriggerNone = 0, kTriggerGameStart = 1, kTriggerInArea = 2 };

  void proceedStep(float dt, bool ballReleased, const engine::Vec2& point) override;
  void setInAreaTriggered() { inAreaTriggered = true; }
  bool isInAreaTriggered() const { return inAreaTriggered; }
  // "group" of the properties; "" when missing.
  std::string getGroup() const;

  const engine::Vec2& getDestination() const { return destination; }
  float getDuration() const { return duration; }
  int getActionType() const { return actionType; }
  int getTriggerType() const { return triggerType; }

  const engine::ValueMap properties;

 protected:
  explicit MovingGimmick(const engine::ValueMap& map) : properties(map) {}

  // Reads "destinationX", "destinationY" (each offset by `offset`, plus fieldBaseY for y, when
  // present), "duration", "actionType" and "triggerType".
  void readMotion(const GimmickProperties& reader, const engine::Vec2& offset);
  // Builds the move of `target` from its current position and binds it.
  void bindMotion(engine::Node* target);

 private:
  engine::Vec2 destination;
  float duration = 3.0f;
  int actionType = kRoundTrip;
  int triggerType = kTriggerNone;
  engine::RefPtr<engine::Action> moveAction;
  bool inAreaTriggered = false;
};
