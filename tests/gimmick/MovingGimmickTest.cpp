/*
 * Moving gimmicks are stepped by hand here, without a running scene, so their position follows
 * from the frames and triggers each test supplies. The fixture's mover builds one from default
 * properties, run feeds it frames through proceedStep, and moved picks the node whose position is
 * checked. The tests cover how the destination is placed, the two kinds of travel, the triggers
 * that hold the movement back, and the moving needle's size and angle.
 */
#include <cmath>

#include "Game/Gimmick/Moving.h"
#include "Game/Gimmick/MovingNeedle.h"
#include "Game/Gimmick/MovingRectangle.h"
#include "GimmickTestSupport.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60;

class MovingGimmickTest : public GimmickTest {
 protected:
  // A moving enemy from map (0, 0) to map (320, 0), or the given kind.
  MovingGimmick* mover(ValueMap extra, const std::string& type = "moving") {
    ValueMap map = {
        {"type", Value(type)},         {"x", Value(0)},      {"y", Value(0)},       {"destinationX", Value(320.0f)},
        {"destinationY", Value(0.0f)}, {"width", Value(64)}, {"height", Value(32)}, {"direction", Value(0)}};
    // Assignment lets the caller's entries replace the defaults, such as a direction of 1 in place
    // of 0; insert would keep the default.
    for (auto& [key, value] : extra) map[key] = value;
    return make<MovingGimmick>(map);
  }
  // A moving rectangle has no object node and carries its block on the auxiliary node.
  static engine::Node* moved(MovingGimmick* g) {
    return g->getObjectNode() ? g->getObjectNode() : g->getAuxiliaryNode();
  }
  static void run(MovingGimmick* g, float seconds, bool ballReleased = true) {
    // Adding 0.5 rounds to the nearest frame, so a product that falls just short of a whole number
    // does not lose one: 0.5 s gives 30.5, cut to 30 frames.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) g->proceedStep(kFrame, ballReleased, Vec2::ZERO);
  }
};

// Positions after many steps of 1/60 s carry rounding errors, hence the small tolerance.
void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(MovingGimmickTest, DestinationGoesThroughThePlacementRule) {
  // Start and destination get the same shift, which depends on the footprint. The 4 × 4 enemy
  // moves by -32 on both axes, so 320 becomes 288. The needle is 4 × 1, giving (-32, 16), and
  // direction 1 stands it up as 1 × 4, giving (16, -32). The rectangle uses half its pixel size,
  // (32, 16).
  struct Case {
    const char* type;
    ValueMap extra;
    Vec2 start, destination;
  } const kCases[] = {
      {"moving", {}, {-32, -32}, {288, -32}},
      {"movingNeedle", {}, {-32, 16}, {288, 16}},
      {"movingNeedle", {{"direction", Value(1)}}, {16, -32}, {336, -32}},
      {"movingRectangle", {}, {32, 16}, {352, 16}},
  };
  for (const Case& c : kCases) {
    MovingGimmick* g = mover(c.extra, c.type);
    ASSERT_NE(g, nullptr) << c.type;
    expectNear(moved(g)->getPosition(), c.start + Vec2(0, baseY()));
    expectNear(g->getDestination(), c.destination + Vec2(0, baseY()));
  }
}

TEST_F(MovingGimmickTest, MissingDestinationCoordinateStaysZero) {
  ValueMap map = {{"type", Value("moving")}, {"x", Value(0)}, {"y", Value(0)}, {"destinationX", Value(320.0f)}};
  // The given x is placed as usual, 320 - 32 = 288. The missing y stays exactly 0: it gets neither
  // the footprint's shift nor the height of the field's base.
  EXPECT_EQ(make<MovingGimmick>(map)->getDestination(), Vec2(288, 0));
}

TEST_F(MovingGimmickTest, RoundTripIsBackAtTheStartAfterTwoLegs) {
  for (const char* type : {"moving", "movingNeedle", "movingRectangle"}) {
    // The duration is that of one leg. With 2 s the gimmick is halfway after 1 s, at the
    // destination after 2, back at the start after 4 and halfway out again after 5.
    MovingGimmick* g = mover({{"duration", Value(2.0f)}, {"actionType", Value("roundTrip")}}, type);
    const Vec2 start = moved(g)->getPosition();
    run(g, 1);
    expectNear(moved(g)->getPosition(), (start + g->getDestination()) * 0.5f);
    run(g, 1);
    expectNear(moved(g)->getPosition(), g->getDestination());
    run(g, 2);
    expectNear(moved(g)->getPosition(), start);
    run(g, 1);
    expectNear(moved(g)->getPosition(), (start + g->getDestination()) * 0.5f);
  }
}

TEST_F(MovingGimmickTest, OneWayRestsAtTheDestination) {
  MovingGimmick* g = mover({{"duration", Value(2.0f)}, {"actionType", Value("oneWay")}});
  EXPECT_EQ(g->getActionType(), MovingGimmick::kOneWay);
  run(g, 2);
  expectNear(moved(g)->getPosition(), g->getDestination());
  // Seven seconds in, a round trip with legs of 2 s would be halfway back, so this tells resting
  // from returning.
  run(g, 5);
  expectNear(moved(g)->getPosition(), g->getDestination());
}

TEST_F(MovingGimmickTest, UnknownTextsKeepRoundTripAndNoTrigger) {
  MovingGimmick* g = mover({{"actionType", Value("pingPong")}, {"triggerType", Value("onTap")}});
  EXPECT_EQ(g->getActionType(), MovingGimmick::kRoundTrip);
  EXPECT_EQ(g->getTriggerType(), MovingGimmick::kTriggerNone);
  // No duration was given, so this is the default.
  EXPECT_FLOAT_EQ(g->getDuration(), 3.0f);
  const Vec2 start = moved(g)->getPosition();
  // Without a trigger the movement starts even though the ball has not been released.
  run(g, 1, false);
  EXPECT_NE(moved(g)->getPosition(), start);
}

TEST_F(MovingGimmickTest, GameStartWaitsForTheBall) {
  MovingGimmick* g = mover({{"triggerType", Value("gameStart")}, {"duration", Value(1.0f)}});
  const Vec2 start = moved(g)->getPosition();
  run(g, 3, false);
  EXPECT_EQ(moved(g)->getPosition(), start);
  // Half a second after the release the gimmick is halfway along its 1 s leg, so the 3 s of
  // waiting do not count as travel time.
  run(g, 0.5f, true);
  expectNear(moved(g)->getPosition(), (start + g->getDestination()) * 0.5f);
}

TEST_F(MovingGimmickTest, InAreaWaitsForItsGroupsArea) {
  MovingGimmick* a = mover({{"triggerType", Value("inArea")}, {"group", Value("A")}}, "movingNeedle");
  MovingGimmick* b = mover({{"triggerType", Value("inArea")}, {"group", Value("B")}}, "movingNeedle");
  const Vec2 startA = moved(a)->getPosition();
  const Vec2 startB = moved(b)->getPosition();
  // run passes the ball as released by default; for an area trigger that alone starts nothing.
  run(a, 1);
  EXPECT_EQ(moved(a)->getPosition(), startA);

  // What the play loop does when the ball enters an area of group "A".
  for (MovingGimmick* g : {a, b}) {
    if (g->getGroup() == "A") g->setInAreaTriggered();
  }
  EXPECT_TRUE(a->isInAreaTriggered());
  EXPECT_FALSE(b->isInAreaTriggered());
  run(a, 1);
  // Needle b gets the same steps as a, so its standing still comes from the group and not from a
  // lack of frames.
  run(b, 1);
  EXPECT_NE(moved(a)->getPosition(), startA);
  EXPECT_EQ(moved(b)->getPosition(), startB);
}

TEST_F(MovingGimmickTest, GroupIsReadFromTheProperties) {
  // A numeric group is read as text, 3 becoming "3", and a missing one is the empty text.
  EXPECT_EQ(mover({{"group", Value(3)}})->getGroup(), "3");
  EXPECT_EQ(mover({})->getGroup(), "");
}

TEST_F(MovingGimmickTest, MovingNeedleTakesItsDirectionFromTheGid) {
  struct Case {
    const char* gid;
    int width, height;
    float rotation;
  } const kCases[] = {{"517", 4, 1, 0}, {"578", 1, 4, 90}, {"522", 4, 1, 180}, {"580", 1, 4, 270}};
  for (const Case& c : kCases) {
    // The gid wins over the direction: direction 1 alone would make the needle 1 × 4, yet gids 517
    // and 522 give 4 × 1.
    MovingGimmick* needle = mover({{"gid", Value(c.gid)}, {"direction", Value(1)}}, "movingNeedle");
    EXPECT_EQ(needle->getTileWidth(), c.width) << c.gid;
    EXPECT_EQ(needle->getTileHeight(), c.height) << c.gid;
    EXPECT_EQ(needle->getObjectNode()->getRotation(), c.rotation) << c.gid;
    engine::PhysicsBody* body = needle->getObjectNode()->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    engine::PhysicsWorld world;
    world.addBody(body);
    world.update(1.0f / 60);
    // remainder brings the difference into -180 to 180, so a body that reports -90 still matches a
    // node at 270.
    EXPECT_NEAR(std::remainder(body->getRotation() - c.rotation, 360.0f), 0, 0.01f) << c.gid;
  }
}

TEST_F(MovingGimmickTest, HitMovingEnemyKeepsMoving) {
  MovingGimmick* enemy = mover({{"duration", Value(1.0f)}});
  enemy->playDamageAnimation();
  EXPECT_TRUE(enemy->isCollided());
  // The start is taken after the hit, so the difference below is movement made while already
  // collided.
  const Vec2 start = moved(enemy)->getPosition();
  run(enemy, 0.5f);
  EXPECT_NE(moved(enemy)->getPosition(), start);
}

}  // namespace
