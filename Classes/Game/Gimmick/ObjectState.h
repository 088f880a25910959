#pragma once
#include <string>

#include "base/Ref.h"
#include "base/Value.h"

class GameObject;
class StateContext;

// The gimmick factory. It keeps one prototype (constructed only: no nodes) and builds new
// gimmicks from it.
class ObjectState {
 public:
  ObjectState() = default;
  ObjectState(const ObjectState&) = delete;
  ObjectState& operator=(const ObjectState&) = delete;

  void setBlackHole(const engine::ValueMap& map);
  void setCannon(const engine::ValueMap& map);
  void setCoin(const engine::ValueMap& map);
  void setFlying(const engine::ValueMap& map);
  void setGear(const engine::ValueMap& map);
  void setMoving(const engine::ValueMap& map);
  void setMovingNeedle(const engine::ValueMap& map);
  void setMovingRectangle(const engine::ValueMap& map);
  void setNeedle(const engine::ValueMap& map);
  void setPendulum(const engine::ValueMap& map);
  void setWind(const engine::ValueMap& map);

  // A new initialised gimmick from the prototype; nullptr before any setX.
  GameObject* getObject();
  // The gimmick that the map's "type" names; an unknown or missing "type" gives a flying enemy.
  GameObject* getObjectByState(const engine::ValueMap& map);

  // The kind that a "type" text names; 0 for texts that name none.
  static int typeFromString(const std::string& type);

 private:
  template <typename T>
  void setPrototype(const engine::ValueMap& map);

  engine::RefPtr<engine::Ref> prototypeOwner;
  StateContext* prototype = nullptr;
};
