#pragma once
#include "Game/Gimmick/MovingGimmick.h"

// A drawn block of "width" × "height" pixels that travels; it collides but reports no contacts.
// Its node is `auxiliaryNode`; it has no objectNode.
class MovingRectangle : public MovingGimmick {
 public:
  explicit MovingRectangle(const engine::ValueMap& map) : MovingGimmick(map) {}
  static MovingRectangle* create(const engine::ValueMap& map) { return createGimmick<MovingRectangle>(map); }
  MovingRectangle* initialize(const engine::ValueMap& map);
  MovingRectangle* getObject() override { return create(properties); }

 private:
  void drawBlock();
};
