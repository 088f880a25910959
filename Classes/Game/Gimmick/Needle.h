#pragma once
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/StateContext.h"

// A spike on one tile; touching it loses the ball. "direction" turns it by quarter turns.
class Needle : public GameObject, public StateContext {
 public:
  explicit Needle(const engine::ValueMap& map) : properties(map) {}
  static Needle* create(const engine::ValueMap& map) { return createGimmick<Needle>(map); }
  Needle* initialize(const engine::ValueMap& map);
  Needle* getObject() override { return create(properties); }

  void playDamageAnimation() override;

  const engine::ValueMap properties;
};
