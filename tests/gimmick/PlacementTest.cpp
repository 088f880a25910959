/*
 * Turns map coordinates into node positions and physics bodies and compares them with worked
 * values. A gimmick's place comes from its x and y, the size of its footprint and the height of
 * the field's base, which in turn depends on the shape of the screen. The later tests look at the
 * bodies: the moving rectangle's box, the static bodies that report contacts, and the two kinds
 * whose node has none.
 */
#include <algorithm>
#include <memory>

#include "Game/Gimmick/MovingRectangle.h"
#include "GimmickTestSupport.h"
#include "physics/PhysicsBody.h"
#include "render/NullRenderBackend.h"

using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {

using PlacementTest = GimmickTest;

// Coordinates are passed as Value, so the same helper can supply integers, floats or numeric
// strings.
ValueMap at(const std::string& type, Value x, Value y) { return {{"type", Value(type)}, {"x", x}, {"y", y}}; }

TEST_F(PlacementTest, FootprintCentresTheNodeOnItsTiles) {
  // On each axis the shift is 32 - 16 × tiles. One tile gives +16, so x 100 becomes 116 and y 64
  // becomes 80; five tiles give -48, so they become 52 and 16. Two tiles give no shift at all.
  struct Case {
    const char* type;
    Vec2 expected;
  } const kCases[] = {
      {"needle", {116, 80}},    // 1 × 1: the tile's centre
      {"blackHole", {52, 16}},  // 5 × 5: x − 48
      {"coin", {100, 64}},      // 2 × 2
      {"flying", {68, 32}},     // 4 × 4
      {"cannon", {84, 48}},     // 3 × 3
  };
  for (const Case& c : kCases) {
    GameObject* object = make(at(c.type, Value(100), Value(64)));
    EXPECT_EQ(object->getObjectNode()->getPosition(), c.expected + Vec2(0, baseY())) << c.type;
    // The gimmick itself stays at the origin and its object node carries the position, so code
    // that needs the place has to ask the node.
    EXPECT_EQ(object->getPosition(), Vec2::ZERO) << c.type;
    EXPECT_EQ(object->getObjectNode()->getName(), "enemy") << c.type;
  }
}

TEST_F(PlacementTest, NumbersMayArriveAsFloatsOrNumericStrings) {
  GameObject* fromText = make(at("needle", Value("100"), Value("64")));
  GameObject* fromFloat = make(at("needle", Value(100.0f), Value(64.0f)));
  EXPECT_EQ(fromText->getObjectNode()->getPosition(), Vec2(116, 80 + baseY()));
  EXPECT_EQ(fromFloat->getObjectNode()->getPosition(), Vec2(116, 80 + baseY()));
}

TEST_F(PlacementTest, FieldBaseIsLowerOnScreensShorterThanTheDesign) {
  // Height over width decides. The design's 1920 / 1080 is 1.778; 960 × 1704 is 1.775 and still
  // gets 360, while 1080 × 1916 is 1.774 and already gets 227.
  const std::pair<engine::Size, float> kScreens[] = {
      {{1080, 1920}, 360}, {{960, 1704}, 360}, {{1080, 1921}, 360}, {{1080, 1916}, 227}, {{768, 1024}, 227}};
  auto* director = engine::Director::getInstance();
  for (const auto& [output, base] : kScreens) {
    // The backend is swapped while the test runs, so the base has to follow the current output
    // size and must not be remembered from an earlier call.
    director->setRenderBackend(std::make_unique<engine::NullRenderBackend>(output));
    EXPECT_EQ(GameObject::fieldBaseY(), base) << output.width << "x" << output.height;
    EXPECT_EQ(make(at("needle", Value(100), Value(64)))->getObjectNode()->getPosition(), Vec2(116, 80 + base));
  }
}

TEST_F(PlacementTest, MovingRectangleIsCentredOnItsPixelBox) {
  ValueMap map = at("movingRectangle", Value(0), Value(0));
  map["width"] = Value(64);
  map["height"] = Value(32);
  auto* block = make<MovingRectangle>(map);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->getObjectNode(), nullptr);
  ASSERT_NE(block->getAuxiliaryNode(), nullptr);
  EXPECT_EQ(block->getAuxiliaryNode()->getPosition(), Vec2(32, 16 + baseY()));
  // For this kind the tile size holds pixels, 64 by 32, and not a number of tiles as for the
  // needle or the gear.
  EXPECT_EQ(block->getTileWidth(), 64);
  EXPECT_EQ(block->getTileHeight(), 32);
  EXPECT_TRUE(block->getAuxiliaryNode()->getName().empty());

  engine::PhysicsBody* body = block->getAuxiliaryNode()->getPhysicsBody();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isDynamic());
  // Unlike the bodies tested below, whose mask is 1, the block does not ask for contact reports.
  EXPECT_EQ(body->getContactTestBitmask(), 0);
  ASSERT_EQ(body->getShapes().size(), 1u);
  const engine::PhysicsShape* shape = body->getShapes()[0];
  EXPECT_EQ(shape->getType(), engine::PhysicsShape::Type::kBox);
  // The bounds start inverted, so the first corner replaces both. They are gathered over all
  // pieces, which makes the check independent of how the box is split or in which order its
  // corners come.
  Vec2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
  for (const auto& piece : shape->getPieces()) {
    for (const Vec2& p : piece) {
      low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
      high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
  }
  EXPECT_EQ(low, Vec2(-32, -16));
  EXPECT_EQ(high, Vec2(32, 16));
}

TEST_F(PlacementTest, BodyListBodiesAreStaticAndReportContacts) {
  for (const char* type : {"needle", "blackHole", "flying", "cannon", "gear", "moving", "pendulum"}) {
    ValueMap map = at(type, Value(100), Value(64));
    // A mass from the map is kept on the body even though the body is static.
    map["mass"] = Value(20.0f);
    GameObject* object = make(map);
    engine::PhysicsBody* body = object->getObjectNode()->getPhysicsBody();
    ASSERT_NE(body, nullptr) << type;
    EXPECT_FALSE(body->isDynamic()) << type;
    EXPECT_TRUE(body->isRotationEnabled()) << type;
    EXPECT_EQ(body->getContactTestBitmask(), 1) << type;
    EXPECT_FLOAT_EQ(body->getMass(), 20.0f) << type;
  }
  // Neither kind has a body on its object node, so nothing about them can be learnt from that
  // node's contacts.
  for (const char* type : {"coin", "wind"}) {
    EXPECT_EQ(make(at(type, Value(100), Value(64)))->getObjectNode()->getPhysicsBody(), nullptr) << type;
  }
}

}  // namespace
