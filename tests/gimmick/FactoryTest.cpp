/*
 * Property maps go in and the gimmicks built from them are examined: the type text picks the kind,
 * and an existing gimmick or an ObjectState can in turn build more. Most maps come from placed and
 * reach the factory through the fixture's make. The last two tests then call into the built
 * gimmicks, one for the impulse on a ball and one for pausing the actions on their nodes.
 */
#include "Game/Gimmick/Coin.h"
#include "Game/Gimmick/Flying.h"
#include "GimmickTestSupport.h"
#include "actions/ActionManager.h"
#include "actions/IntervalActions.h"

using engine::Value;
using engine::ValueMap;

namespace {

using FactoryTest = GimmickTest;

ValueMap placed(const std::string& type) { return {{"type", Value(type)}, {"x", Value(96)}, {"y", Value(96)}}; }

TEST_F(FactoryTest, EachTypeStringBuildsItsKind) {
  // Looping over the catalog's own table means that a kind added there is tested here without a
  // change.
  for (const auto& [kind, type] : GimmickCatalog::kKinds) {
    GameObject* object = make(placed(type));
    ASSERT_NE(object, nullptr) << type;
    EXPECT_EQ(object->getGameObjectType(), kind) << type;
    EXPECT_EQ(object->canApplyImpulse(), kind == GameObject::kBlackHole) << type;
    EXPECT_FALSE(object->isCollided()) << type;
  }
}

TEST_F(FactoryTest, UnknownOrMissingTypeGivesAFlyingEnemy) {
  // "Coin" differs from "coin" only by its capital, so matching is case-sensitive. The empty text
  // is a present but useless value; the map after the loop has no type key at all.
  for (const char* type : {"Coin", "", "windArea"}) {
    EXPECT_NE(make<Flying>(placed(type)), nullptr) << '"' << type << '"';
  }
  EXPECT_NE(make<Flying>({{"x", Value(0)}, {"y", Value(0)}}), nullptr);
}

TEST_F(FactoryTest, GetObjectBuildsNewGimmicksFromTheSameProperties) {
  ValueMap map = placed("coin");
  map["coinId"] = Value("7");
  Coin* original = make<Coin>(map);
  // The two RefPtr hold the copies until the test ends, since both are compared with each other
  // and with the original below.
  engine::RefPtr<GameObject> first(original->getObject());
  engine::RefPtr<GameObject> second(original->getObject());

  ASSERT_NE(first.get(), second.get());
  for (GameObject* copy : {first.get(), second.get()}) {
    auto* coin = dynamic_cast<Coin*>(copy);
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin, original);
    EXPECT_EQ(coin->properties, original->properties);
    EXPECT_EQ(coin->getCoinId(), 7);
    EXPECT_EQ(coin->getObjectNode()->getPosition(), original->getObjectNode()->getPosition());
    // Equal positions with different nodes: a copy can move or vanish without touching the
    // original.
    EXPECT_NE(coin->getObjectNode(), original->getObjectNode());
  }
  // Building the copies must leave them unattached; a copy added to the original would raise this
  // count.
  EXPECT_EQ(original->getChildrenCount(), 1u);
}

TEST_F(FactoryTest, PrototypeBuildsNothingUntilAsked) {
  ObjectState state;
  // With no prototype set the result is null, unlike a map without a type, which still gives a
  // Flying.
  EXPECT_EQ(state.getObject(), nullptr);
  state.setNeedle(placed("needle"));
  engine::RefPtr<GameObject> needle(state.getObject());
  ASSERT_NE(needle.get(), nullptr);
  EXPECT_EQ(needle->getGameObjectType(), GameObject::kNeedle);
  EXPECT_NE(needle->getObjectNode(), nullptr);
}

TEST_F(FactoryTest, OnlyTheBlackHolePullsTheBall) {
  for (const char* type : {"cannon", "coin", "flying", "gear", "moving", "needle", "pendulum", "wind"}) {
    GameObject* object = make(placed(type));
    // The ball sits 10 units beside the node, close enough for a pull that grows with nearness to
    // show up.
    const engine::Vec2 near =
        object->getObjectNode() ? object->getObjectNode()->getPosition() + engine::Vec2(10, 0) : engine::Vec2(10, 10);
    EXPECT_EQ(object->getBallImpulse(1.0f / 60, near), engine::Vec2::ZERO) << type;
  }
}

// A MovingRectangle has no objectNode: pausing reaches its block.
TEST_F(FactoryTest, PauseHoldsTheActionsOfTheGimmicksNodes) {
  ValueMap block = placed("movingRectangle");
  block["width"] = Value(64);
  block["height"] = Value(32);
  for (const ValueMap& map : {placed("coin"), block}) {
    GameObject* object = make(map);
    engine::Node* target = object->getObjectNode() ? object->getObjectNode() : object->getAuxiliaryNode();
    object->onEnter();  // actions of nodes outside the running scene wait anyway
    target->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    const engine::Vec2 start = target->getPosition();
    auto* actions = engine::Director::getInstance()->getActionManager();

    object->setPause(true);
    actions->update(0.1f);
    actions->update(0.1f);
    EXPECT_EQ(target->getPosition(), start);
    object->setPause(false);
    actions->update(0.1f);
    actions->update(0.1f);
    // Two steps of 0.1 s cover at most 20 of the 100 units, so the check asks for progress and not
    // for an exact place.
    EXPECT_GT(target->getPosition().x, start.x);
    // The object was entered by hand outside a scene, so it is also left by hand.
    object->onExit();
  }
}

}  // namespace
