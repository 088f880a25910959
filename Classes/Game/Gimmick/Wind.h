#pragma once
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/StateContext.h"

// The picture of a wind area; the push itself comes from the stage's wind areas.
class Wind : public GameObject, public StateContext {
 public:
  explicit Wind(const engine::ValueMap& map) : properties(map) {}
  static Wind* create(const engine::ValueMap& map) { return createGimmick<Wind>(map); }
  Wind* initialize(const engine::ValueMap& map);
  Wind* getObject() override { return create(properties); }

  const engine::ValueMap properties;
};
