#pragma once
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/StateContext.h"

// An enemy that stays where it is placed; the stage is cleared when every enemy is hit.
class Flying : public GameObject, public StateContext {
 public:
  explicit Flying(const engine::ValueMap& map) : properties(map) {}
  static Flying* create(const engine::ValueMap& map) { return createGimmick<Flying>(map); }
  Flying* initialize(const engine::ValueMap& map);
  Flying* getObject() override { return create(properties); }

  void playDamageAnimation() override { takeEnemyHit(); }

  const engine::ValueMap properties;
};
