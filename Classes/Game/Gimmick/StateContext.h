#pragma once
#include "base/Value.h"

class GameObject;

// A gimmick as a prototype: getObject() builds a new, initialised gimmick of the same kind
// from the properties it was constructed with.
class StateContext {
 public:
  virtual ~StateContext() = default;
  virtual GameObject* getObject() = 0;
};

// The `create` of every gimmick class: construct from the map, initialise, autorelease.
template <typename T>
T* createGimmick(const engine::ValueMap& map) {
  T* object = new T(map);
  object->initialize(map);
  object->autorelease();
  return object;
}
