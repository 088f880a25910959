#pragma once
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/StateContext.h"

// A collectable, picked up when the ball's box overlaps it; it has no body.
class Coin : public GameObject, public StateContext {
 public:
  explicit Coin(const engine::ValueMap& map) : properties(map) {}
  static Coin* create(const engine::ValueMap& map) { return createGimmick<Coin>(map); }
  Coin* initialize(const engine::ValueMap& map);
  Coin* getObject() override { return create(properties); }

  // The decimal value of "coinId"; 0 when it is missing, not a number or not positive (ids run 1 to 100).
  int getCoinId() const;
  // objectNode's box in the gimmick's space, which is scene space (the gimmick stays at the origin).
  engine::Rect getNodeBoundingBox() const;
  void playDamageAnimation() override;

  const engine::ValueMap properties;
};
