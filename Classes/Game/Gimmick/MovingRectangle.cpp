/*
 * Builds a travelling block from the size in its map. The sprite has no picture of its own: it
 * carries the box body and the drawn polygon, so moving it moves both. A size not above zero
 * leaves a bare carrier that still travels.
 */
#include "Game/Gimmick/MovingRectangle.h"

#include "Game/Gimmick/GimmickBody.h"
#include "Game/Gimmick/GimmickProperties.h"
#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "Manager/GameRules.h"
#include "draw/DrawNode.h"
#include "scene/Sprite.h"

MovingRectangle* MovingRectangle::initialize(const engine::ValueMap& map) {
  GimmickProperties reader(map, "movingRectangle");
  int width = 0;
  int height = 0;
  reader.readInt("width", width);
  reader.readInt("height", height);
  setKind(kMovingRectangle, false, width, height);
  readCommonKeys(reader);
  const engine::Vec2 half(tileWidth / 2.0f, tileHeight / 2.0f);
  readMotion(reader, half);
  auxiliaryNode = engine::Sprite::create();
  // A body and polygon centred on the carrier need this half-size shift: with tileWidth 80 and
  // tileHeight 40 it is (40, 20). It must precede bindMotion, which starts from the current
  // position.
  auxiliaryNode->setPosition(engine::Vec2(mapX, mapY + fieldBaseY()) + half);
  if (tileWidth > 0 && tileHeight > 0) {
    GimmickBody::attachBox(auxiliaryNode, engine::Size(tileWidth, tileHeight));
    drawBlock();
  } else {
    reader.warn("\"width\" and \"height\" must be above zero; the block has no body");
  }
  addChild(auxiliaryNode, 0);
  bindMotion(auxiliaryNode);
  return this;
}

void MovingRectangle::drawBlock() {
  const float w = tileWidth / 2.0f;
  const float h = tileHeight / 2.0f;
  const engine::Color3B fill = CsbUtil::convertHexToColor3B(GameRules::getWallColor());
  auto* block = engine::DrawNode::create();
  block->drawPolygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}},
                     engine::Color4F(fill.r / 255.f, fill.g / 255.f, fill.b / 255.f, 1),
                     GameManager::getInstance()->gameMaster.edgeLineWidth, engine::Color4F(0, 0, 0, 1));
  auxiliaryNode->addChild(block);
}
