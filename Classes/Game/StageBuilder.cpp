/*
 * Turns map polygons and stage settings into scene nodes: static physics bodies, the drawings over
 * them, the character and the tints. Polygon positions are in field space and are raised by the
 * field's base before they go on the layer. A wall becomes separate nodes at one place, for its
 * body, its fill and its clipped texture, whose depths decide how they blend. Placing the
 * character also settles the item pictures and the side on which the stage information stands.
 */
#include "Game/StageBuilder.h"

#include <algorithm>
#include <cmath>

#include "Game/Gimmick/GameObject.h"
#include "Game/PlayField.h"
#include "Game/StageBounds.h"
#include "Game/StageMap.h"
#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "Manager/GameRules.h"
#include "Util/GameUtil.h"
#include "base/Log.h"
#include "draw/ClippingNode.h"
#include "draw/DrawNode.h"
#include "physics/PhysicsBody.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

const engine::Color4F kTransparent(0, 0, 0, 0);
const engine::Color4F kOutlineColor(0, 0, 0, 1);
constexpr int kItemNodeCount = 18;

float edgeLineWidth() { return GameManager::getInstance()->gameMaster.edgeLineWidth; }

engine::Color4F colorOf(const std::string& hex) {
  const engine::Color3B c = CsbUtil::convertHexToColor3B(hex);
  return engine::Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
}

// Needs at least one point, since the first one seeds the limits; addWall turns away polygons with
// fewer than three before this is reached.
engine::Rect boundsOf(const std::vector<engine::Vec2>& points) {
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const engine::Vec2& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// An empty node with a static box body (the engine's default material).
void addStaticBox(engine::Node* parent, const engine::Size& size, const engine::Vec2& at, const std::string& name,
                  int contactTestMask) {
  engine::Node* node = engine::Node::create();
  node->setPosition(at);
  engine::PhysicsBody* body = engine::PhysicsBody::createBox(size);
  body->setDynamic(false);
  // A mask of 0 leaves the body's default in place instead of overwriting it.
  if (contactTestMask) body->setContactTestBitmask(contactTestMask);
  body->attachToNode(node);
  parent->addChild(node, StageBuilder::kWallDepth, name);
}

}  // namespace

const char* const StageBuilder::kWallTexture = "game_res/material/texture/wall_texture.jpg";

StageBuilder::StageBuilder(const Targets& targets, int characterId, std::string stageColor)
    : targets(targets), characterId(characterId), stageColor(std::move(stageColor)) {
  // Loaded once and held for the builder's lifetime, so all walls share one texture. Without it,
  // addWallTexture does nothing and walls keep only their body and fill.
  wallTexture = engine::Director::getInstance()->getTextureCache()->addImage(kWallTexture);
}

StageBuilder::~StageBuilder() = default;

std::string StageBuilder::stageColorOf(const CurrentStage& stage) {
  static const char* const kColors[] = {"#FFECAB", "#C5D9FF", "#CAFFC5", "#FFE5E4", "#CCF4FB", "#EFFBCC", "#FFE9FF"};
  if (stage.type == StageType::kEvent) return "#FFFB99";
  const auto& areas = GameManager::getInstance()->areas;
  auto area = areas.find(GameUtil::getAreaId(stage.id));
  const int type = area == areas.end() ? 0 : area->second.colorType;
  // Types count from 1 and the table from 0, so type 3 gives "#CAFFC5". An area that is not found
  // has type 0 and ends in the empty text, for which applyColors leaves the layout's own colours.
  return type >= 1 && type <= 7 ? kColors[type - 1] : "";
}

engine::Vec2 StageBuilder::fieldPosition(const StagePolygon& polygon) const {
  return polygon.position + engine::Vec2(0, GameObject::fieldBaseY());
}

void StageBuilder::addWall(const StagePolygon& polygon) {
  if (polygon.vertices.size() < 3) {
    engine::log("StageBuilder: wall at (%.0f, %.0f) has %d points; skipped", polygon.position.x, polygon.position.y,
                static_cast<int>(polygon.vertices.size()));
    return;
  }
  const engine::Vec2 at = fieldPosition(polygon);
  engine::Node* solid = engine::Node::create();
  solid->setPosition(at);
  engine::PhysicsBody* body = engine::PhysicsBody::createPolygon(polygon.vertices);
  body->setDynamic(false);
  body->attachToNode(solid);
  targets.layer->addChild(solid, kWallDepth);

  // The wall colour multiplies the texture beneath it.
  engine::DrawNode* fill = engine::DrawNode::create();
  fill->setPosition(at);
  fill->drawPolygon(polygon.vertices, colorOf(GameRules::getWallColor()), edgeLineWidth(), kTransparent);
  // A source factor of zero and a destination factor of the source colour give fill times what is
  // already drawn: 0.5 over 0.8 becomes 0.4. The texture must therefore be drawn first, which is
  // why kWallTextureDepth is below kWallDepth.
  fill->setBlendFunc(engine::blendFuncFromFactors(engine::BlendFactor::kZero, engine::BlendFactor::kSrcColor));
  targets.layer->addChild(fill, kWallDepth);
  addWallTexture(polygon, at);
}

// The texture repeats over the wall's box, clipped by its outline.
void StageBuilder::addWallTexture(const StagePolygon& polygon, const engine::Vec2& at) {
  if (!wallTexture) return;
  engine::ClippingNode* clip = engine::ClippingNode::create(polygon.vertices);
  clip->setAlphaThreshold(1.0f);
  clip->setPosition(at);
  const engine::Size tile = wallTexture->getContentSize();
  // Only what lies inside the field is ever seen.
  const engine::Rect box = StageBounds::fieldPartOf(boundsOf(polygon.vertices), polygon.position);
  // The tile size is the step of both loops, so a size of zero would never end them; at least one
  // unit per step bounds the number of sprites.
  if (tile.width < 1 || tile.height < 1) return;
  // Starting at a multiple of the tile size ties the pattern to the wall's origin, whatever part
  // of the wall is in the field. With a tile of 64 and a box from -50 to 60, the start is
  // floor(-0.78) * 64 = -64, and the tiles at -64 and 0 cover it. An empty box gets no tiles.
  for (float y = std::floor(box.getMinY() / tile.height) * tile.height; y < box.getMaxY(); y += tile.height) {
    for (float x = std::floor(box.getMinX() / tile.width) * tile.width; x < box.getMaxX(); x += tile.width) {
      engine::Sprite* sprite = engine::Sprite::createWithTexture(wallTexture.get());
      sprite->setPosition(x + tile.width / 2, y + tile.height / 2);
      clip->addChild(sprite);
    }
  }
  targets.layer->addChild(clip, kWallTextureDepth);
}

void StageBuilder::addOutline(const StagePolygon& polygon) {
  if (polygon.vertices.size() < 3) return;
  engine::DrawNode* outline = engine::DrawNode::create();
  outline->setPosition(fieldPosition(polygon));
  // The reverse of the wall's fill: here the inside is transparent and only the border has a
  // colour.
  outline->drawPolygon(polygon.vertices, kTransparent, edgeLineWidth(), kOutlineColor);
  targets.layer->addChild(outline, kOutlineDepth);
}

void StageBuilder::addSideWallsAndCeiling() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const float base = GameObject::fieldBaseY();
  // Each box is 10 thick and centred 5 outside its edge, so its inner face lies exactly on that
  // edge: the left one spans x -10 to 0. The ceiling's lower face lies at the field's top in the
  // same way. Only the ceiling gets a name and a contact test mask.
  const engine::Size side(10, visible.height);
  addStaticBox(targets.layer, side, engine::Vec2(-5, visible.height / 2 + base), "", 0);
  addStaticBox(targets.layer, side, engine::Vec2(visible.width + 5, visible.height / 2 + base), "", 0);
  addStaticBox(targets.layer, engine::Size(visible.width, 10),
               engine::Vec2(visible.width / 2, base + PlayField::kFieldHeight + 5), "ceiling", 1);
}

void StageBuilder::placeCharacter(float x) {
  engine::Node* stage = CsbUtil::findTarget(targets.background, "//game_stage");
  engine::Node* placeholder = CsbUtil::findTarget(stage, "//game_tavisu");
  if (!placeholder) {
    engine::log("StageBuilder: no \"//game_tavisu\" in the stage layout; character not placed");
    return;
  }
  // Position and parent are read before the removal, because afterwards the placeholder no longer
  // has a parent and may be gone.
  const engine::Vec2 at = placeholder->getPosition();
  engine::Node* parent = placeholder->getParent();
  placeholder->removeFromParent();
  const std::string file = PlayField::characterLayoutFile(characterId);
  engine::Node* character = GameManager::getInstance()->getNodeFromCachedCsbData(file);
  character->setPosition(at);
  parent->addChild(character, 0, "game_tavisu");
  // The placeholder's parent is the stage layout at the field's top, not the scene.
  const engine::Vec2 world = parent->getNodeToWorldTransform().apply(at);
  // Shifts the local x by the gap between the wanted scene x and the present one. With a local x
  // of 300 that lies at 320 in the scene, a wanted x of 500 gives 300 + 500 - 320 = 480. This
  // relies on the parent not being scaled sideways.
  character->setPositionX(at.x + x - world.x);
  // "wait" starts from the callback of "ready". The file name is captured by value because the
  // local one is gone by then.
  CsbUtil::playCsbAnimation(file, character, "ready", false,
                            [file, character] { CsbUtil::playCsbAnimation(file, character, "wait", true, nullptr); });

  const float width = engine::Director::getInstance()->getVisibleSize().width;
  // The stage's information, normal or event, goes to the side the character does not stand on.
  for (const char* path : {"//stage_info", "//stage_info_event"}) {
    engine::Node* info = CsbUtil::findTarget(targets.background, path);
    // Mirrors the node about the middle: at a width of 960, x 700 becomes 260. A second run would
    // mirror it back, so this belongs to a fresh layout.
    if (info && x < width / 2) info->setPositionX(width - info->getPositionX());
  }
  applyItemPictures();
}

void StageBuilder::applyItemPictures() {
  const std::string picture = PlayField::itemPicture(characterId);
  for (int i = 0; i < kItemNodeCount; ++i) {
    // The names run from "//item_0" to "//item_17"; a name that is not found or is not a sprite
    // casts to null and is skipped.
    auto* item = dynamic_cast<engine::Sprite*>(CsbUtil::findTarget(targets.background, "//item_" + std::to_string(i)));
    if (item) item->setTexture(picture);
  }
}

void StageBuilder::applyColors() {
  const std::string& color = stageColor;
  // The stage colour and the wall colour are judged separately, so either one may be empty without
  // holding back the other.
  if (!color.empty()) {
    CsbUtil::setTargetColor(targets.background, "//game_background", color);
    CsbUtil::setTargetColor(targets.background, "//stage_bg", color);
  }
  const std::string wall = GameRules::getWallColor();
  if (!wall.empty()) CsbUtil::setTargetColor(targets.stageLayout, "//game_stage", wall);
}
