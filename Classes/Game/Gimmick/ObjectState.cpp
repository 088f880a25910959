/*
 * Turns a property map into a gimmick in two steps: a setter constructs a bare prototype of one
 * class from the map, then getObject() has that prototype create a second, initialised object from
 * the same properties. getObjectByState() joins the steps by looking up the setter for the map's
 * "type". The prototype is held until another setter replaces it or the ObjectState is destroyed.
 */
#include "Game/Gimmick/ObjectState.h"

#include <map>

#include "Game/Gimmick/BlackHole.h"
#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/Coin.h"
#include "Game/Gimmick/Flying.h"
#include "Game/Gimmick/Gear.h"
#include "Game/Gimmick/Moving.h"
#include "Game/Gimmick/MovingNeedle.h"
#include "Game/Gimmick/MovingRectangle.h"
#include "Game/Gimmick/Needle.h"
#include "Game/Gimmick/Pendulum.h"
#include "Game/Gimmick/Wind.h"

template <typename T>
void ObjectState::setPrototype(const engine::ValueMap& map) {
  T* object = new T(map);
  prototypeOwner = engine::RefPtr<engine::Ref>(object);
  object->release();  // the RefPtr holds the only reference
  // The same object seen through its StateContext base. This pointer owns nothing, so it must
  // change together with prototypeOwner.
  prototype = object;
}

void ObjectState::setBlackHole(const engine::ValueMap& map) { setPrototype<BlackHole>(map); }
void ObjectState::setCannon(const engine::ValueMap& map) { setPrototype<Cannon>(map); }
void ObjectState::setCoin(const engine::ValueMap& map) { setPrototype<Coin>(map); }
void ObjectState::setFlying(const engine::ValueMap& map) { setPrototype<Flying>(map); }
void ObjectState::setGear(const engine::ValueMap& map) { setPrototype<Gear>(map); }
void ObjectState::setMoving(const engine::ValueMap& map) { setPrototype<Moving>(map); }
void ObjectState::setMovingNeedle(const engine::ValueMap& map) { setPrototype<MovingNeedle>(map); }
void ObjectState::setMovingRectangle(const engine::ValueMap& map) { setPrototype<MovingRectangle>(map); }
void ObjectState::setNeedle(const engine::ValueMap& map) { setPrototype<Needle>(map); }
void ObjectState::setPendulum(const engine::ValueMap& map) { setPrototype<Pendulum>(map); }
void ObjectState::setWind(const engine::ValueMap& map) { setPrototype<Wind>(map); }

GameObject* ObjectState::getObject() { return prototype ? prototype->getObject() : nullptr; }

int ObjectState::typeFromString(const std::string& type) { return GimmickCatalog::kindOfType(type); }

GameObject* ObjectState::getObjectByState(const engine::ValueMap& map) {
  using Setter = void (ObjectState::*)(const engine::ValueMap&);
  // Flying has no entry because it is the fallback below; a new kind left out of this table would
  // also come out as Flying.
  static const std::map<int, Setter> kSetters = {
      {GameObject::kBlackHole, &ObjectState::setBlackHole},
      {GameObject::kCannon, &ObjectState::setCannon},
      {GameObject::kCoin, &ObjectState::setCoin},
      {GameObject::kGear, &ObjectState::setGear},
      {GameObject::kMoving, &ObjectState::setMoving},
      {GameObject::kMovingNeedle, &ObjectState::setMovingNeedle},
      {GameObject::kMovingRectangle, &ObjectState::setMovingRectangle},
      {GameObject::kNeedle, &ObjectState::setNeedle},
      {GameObject::kPendulum, &ObjectState::setPendulum},
      {GameObject::kWind, &ObjectState::setWind},
  };
  auto found = kSetters.find(typeFromString(engine::valueAt(map, "type").asString()));
  (this->*(found == kSetters.end() ? &ObjectState::setFlying : found->second))(map);
  // The gimmick is separate from the prototype and autoreleased, so a caller that keeps it must
  // retain it or add it to a parent.
  return getObject();
}
