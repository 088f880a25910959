/*
 * Steps a physics world frame by frame and checks what its bodies did: landing, bouncing at high
 * speed, contact callbacks, filters, removal, disabling, time scaling and refused input. The
 * fixture owns the world and configures it before each test. A test adds bodies, may register a
 * listener whose answer decides whether a touching pair collides, runs some frames and then reads
 * positions or counters. Listener lambdas capture test locals by reference, so the world must not
 * be stepped once the test body has returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestSupport.h"
#include "TestSupport.h"
#include "base/Ref.h"
#include "physics/PhysicsContactListener.h"
#include "physics/PhysicsShape.h"

using engine::PhysicsBody;
using engine::PhysicsContact;
using engine::PhysicsContactListener;
using engine::PhysicsMaterial;
using engine::PhysicsShape;
using engine::PhysicsWorld;
using engine::Size;
using engine::Vec2;
using namespace physics_test;

namespace {

// Tests hold bodies and listeners by raw pointer. The pool is drained only in TearDown, so a test
// can still read a body after it has left the world.
class PhysicsWorldTest : public testing::Test {
 protected:
  PhysicsWorldTest() { configure(world); }
  void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

  PhysicsBody* addFloor(float y = 0) {
    // The box is 40 high and centred 20 below y, which puts its top surface exactly at y.
    return addStatic(world, PhysicsBody::createBox(Size(2000, 40)), Vec2(0, y - 20));
  }
  // A listener that counts beginnings and answers with `accept`.
  PhysicsContactListener* listen(std::function<bool(PhysicsContact&)> begin) {
    PhysicsContactListener* listener = PhysicsContactListener::create();
    listener->onContactBegin = std::move(begin);
    // Shared by every test that listens; it also counts the end of pairs whose beginning was
    // refused.
    listener->onContactSeparate = [this](PhysicsContact&) { ++separations; };
    world.addContactListener(listener);
    return listener;
  }

  PhysicsWorld world;
  int separations = 0;
  testing_support::LogCapture logs;
};

TEST_F(PhysicsWorldTest, ABallFallsAndComesToRestOnTheFloor) {
  addFloor();
  PhysicsBody* ball = addBall(world, Vec2(0, 300));
  run(world, 600);
  // At rest the centre is one radius above the floor's top at 0.
  EXPECT_NEAR(ball->getPosition().y, kBallRadius, 0.5);
  EXPECT_NEAR(ball->getVelocity().y, 0, 1);
}

// The wall is a U whose hollow (x 100 to 200, floor at 50) only its true outline has.
TEST_F(PhysicsWorldTest, AConcaveWallCollidesAlongItsTrueOutline) {
  PhysicsBody* wall = PhysicsBody::createPolygon(
      {{0, 0}, {300, 0}, {300, 200}, {200, 200}, {200, 50}, {100, 50}, {100, 200}, {0, 200}});
  // The outline stays one shape made of several convex pieces. If it were filled out to its hull,
  // the ball would come to rest 150 pixels higher, on the rim at 200.
  ASSERT_EQ(wall->getShapes().size(), 1u);
  EXPECT_GT(wall->getFirstShape()->getPieces().size(), 1u);
  addStatic(world, wall);
  PhysicsBody* ball = addBall(world, Vec2(150, 400));
  run(world, 600);
  EXPECT_NEAR(ball->getPosition().y, 50 + kBallRadius, 1.0);
  EXPECT_NEAR(ball->getPosition().x, 150, 15.0);
}

struct ShotCase {
  float speed;  // pixels per simulated second
  Vec2 direction;
};

class FastBall : public PhysicsWorldTest, public testing::WithParamInterface<ShotCase> {};

// A drawn line is an edge chain of radius 18; the ball must bounce off it at any speed the
// game gives it, from a cannon, a fall or a push.
TEST_P(FastBall, DoesNotPassThroughADrawnLine) {
  // Long enough on both sides that slanted shots cannot run past an end. It dips to y -10 at x 0,
  // its lowest point.
  addStatic(world,
            PhysicsBody::createEdgeChain({{-50000, 0}, {0, -10}, {50000, 0}}, PhysicsMaterial(1, 1, 1), kLineRadius));
  const Vec2 direction = GetParam().direction.getNormalized();
  // Start points a few pixels apart, so that some of them meet the line mid-stride.
  for (int phase = 0; phase < 12; ++phase) {
    // Each ball starts 400 to about 551 pixels back along its path, aimed through (0, 100).
    // Straight down, phase 0 starts at y 500 and phase 11 at about 651.
    PhysicsBody* ball =
        addBall(world, direction * (-400.0f - 13.7f * phase) + Vec2(0, 100), direction * GetParam().speed);
    ball->setCollisionBitmask(1);  // balls pass through each other, not through the line
    ball->setCategoryBitmask(2);
    // The minimum over all frames is kept, so a ball that dips through and comes back up is still
    // noticed at the end of the frame where it was low.
    float lowest = ball->getPosition().y;
    for (int i = 0; i < 20; ++i) {
      world.update(kFrame);
      lowest = std::min(lowest, ball->getPosition().y);
    }
    // The line's centre is at -10 in the dip, so kLineRadius - 10 is its upper edge there. A ball
    // centre below that has sunk in by more than the ball's own radius.
    EXPECT_GT(lowest, kLineRadius - 10) << "phase " << phase << ", lowest centre " << lowest;
    world.removeBody(ball);
  }
}

// At 10000 a ball covers 1000 pixels in a frame and at 30000 it covers 3000, many times the
// thickness of the line, so testing only the end of each frame would miss it.
INSTANTIATE_TEST_SUITE_P(Speeds, FastBall,
                         testing::Values(ShotCase{600, {0, -1}}, ShotCase{3000, {0, -1}}, ShotCase{3000, {1, -1}},
                                         ShotCase{10000, {0, -1}}, ShotCase{10000, {0.3f, -1}},
                                         ShotCase{30000, {0, -1}}));

// The needle only reports here (a sensor), so the ball flies on: the question is whether some
// sub-step catches it overlapping a 28-pixel spike at 1000 pixels a frame.
TEST_F(PhysicsWorldTest, AFastBallTouchesANeedleOnItsWay) {
  PhysicsBody* needle = addStatic(world, PhysicsBody::createPolygon({{0, 14}, {14, -16}, {-14, -16}}), Vec2(0, 0));
  needle->setContactTestBitmask(1);
  needle->getFirstShape()->setSensor(true);
  int touches = 0;
  listen([&](PhysicsContact&) { return ++touches, true; });
  // Without gravity the ball stays at y 0, where the triangle is only about 13 pixels wide.
  world.setGravity(Vec2());
  for (int phase = 0; phase < 12; ++phase) {
    // Five frames carry the ball about 5000 pixels, in phase 0 from -2000 to 3000. The shift of
    // 23.3 pixels changes where the sub-steps fall around the needle, and each pass must add
    // exactly one beginning.
    PhysicsBody* ball = addBall(world, Vec2(-2000 - 23.3f * phase, 0), Vec2(10000, 0));
    run(world, 5);
    EXPECT_GT(ball->getPosition().x, 1000);
    EXPECT_EQ(touches, phase + 1) << "phase " << phase;
    world.removeBody(ball);
  }
}

TEST_F(PhysicsWorldTest, ContactsNameTheBallFirstWithANormalTowardsTheWall) {
  PhysicsBody* floor = addFloor();
  PhysicsBody* ball = addBall(world, Vec2(0, 200));
  std::vector<Vec2> normals;
  listen([&](PhysicsContact& c) {
    // The floor was added first, so the ball's place as shape A does not come from the order of
    // adding.
    EXPECT_EQ(c.getShapeA()->getBody(), ball);
    EXPECT_EQ(c.getShapeB()->getBody(), floor);
    EXPECT_GE(c.getContactPointCount(), 1);
    normals.push_back(c.getNormal());
    return true;
  });
  run(world, 300);
  ASSERT_FALSE(normals.empty());
  EXPECT_NEAR(normals[0].x, 0, 1e-4);
  EXPECT_NEAR(normals[0].y, -1, 1e-4);
  EXPECT_GE(separations, 1);  // it bounces
}

struct CeilingCase {
  const char* label;
  float startY;
  float velocityY;
  bool passes;
};

class OneWayCeiling : public PhysicsWorldTest, public testing::WithParamInterface<CeilingCase> {};

// The play scene keeps a contact with its ceiling only when the normal's y is positive: a
// ball from below is stopped, one from above goes through.
TEST_P(OneWayCeiling, StopsOnlyWhatComesFromBelow) {
  world.setGravity(Vec2());
  PhysicsBody* ceiling = addStatic(world, PhysicsBody::createBox(Size(600, 10)), Vec2(0, 0));
  ceiling->setContactTestBitmask(1);
  listen([&](PhysicsContact& c) {
    const bool withCeiling = c.getShapeA()->getBody() == ceiling || c.getShapeB()->getBody() == ceiling;
    // The normal points from the ball to the ceiling. From below its y is positive and the contact
    // is kept; from above it is negative and the contact is refused. Pairs without the ceiling are
    // accepted.
    return !withCeiling || c.getNormal().y > 0;
  });
  PhysicsBody* ball = addBall(world, Vec2(0, GetParam().startY), Vec2(0, GetParam().velocityY));
  run(world, 60);
  // Crossed means that start and end lie on different sides of y 0: from 200 to a negative y
  // compares false with true.
  const bool crossed = (ball->getPosition().y > 0) != (GetParam().startY > 0);
  EXPECT_EQ(crossed, GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Directions, OneWayCeiling,
                         testing::Values(CeilingCase{"from_below", -200, 400, false},
                                         CeilingCase{"from_above", 200, -400, true}),
                         [](const testing::TestParamInfo<CeilingCase>& info) { return info.param.label; });

struct ReportCase {
  const char* label;
  int ballCategory, ballTest, floorTest;
  bool reported;
};

class ContactReports : public PhysicsWorldTest, public testing::WithParamInterface<ReportCase> {};

// A pair is reported when either body's category shares a bit with the other's test mask. In the
// last case 2 & 1 is 0 and the ball's own test mask is 0, so neither direction matches. Reporting
// has no say in whether the two collide.
TEST_P(ContactReports, NeedACategoryThatMeetsTheOthersTestMask) {
  const ReportCase& c = GetParam();
  PhysicsBody* floor = addFloor();
  floor->setContactTestBitmask(c.floorTest);
  PhysicsBody* ball = addBall(world, Vec2(0, 100));
  ball->setCategoryBitmask(c.ballCategory);
  ball->setContactTestBitmask(c.ballTest);
  int begins = 0;
  listen([&](PhysicsContact&) { return ++begins, true; });
  run(world, 120);
  EXPECT_EQ(begins > 0, c.reported);
  EXPECT_GT(ball->getPosition().y, 0);  // reported or not, the ball lands on the floor
}

INSTANTIATE_TEST_SUITE_P(Masks, ContactReports,
                         testing::Values(ReportCase{"ball_tests", -1, 1, 0, true},
                                         ReportCase{"floor_tests", -1, 0, 1, true},
                                         ReportCase{"nobody_tests", -1, 0, 0, false},
                                         ReportCase{"category_misses_test_mask", 2, 0, 1, false}),
                         [](const testing::TestParamInfo<ReportCase>& info) { return info.param.label; });

struct PassCase {
  const char* label;
  int ballCollision, ballGroup, floorGroup;
  bool passes;
};

class CollisionFilters : public PhysicsWorldTest, public testing::WithParamInterface<PassCase> {};

// Equal nonzero groups pass through each other, but two bodies in the default group 0 still
// collide. A zero collision mask on the ball alone is enough to let it through.
TEST_P(CollisionFilters, DecideWhetherTheBallLands) {
  const PassCase& c = GetParam();
  PhysicsBody* floor = addFloor();
  floor->setGroup(c.floorGroup);
  PhysicsBody* ball = addBall(world, Vec2(0, 100));
  ball->setCollisionBitmask(c.ballCollision);
  ball->setGroup(c.ballGroup);
  run(world, 120);
  // The floor's top is at 0, so a centre below 0 means the ball did not land.
  EXPECT_EQ(ball->getPosition().y < 0, c.passes);
}

INSTANTIATE_TEST_SUITE_P(Filters, CollisionFilters,
                         testing::Values(PassCase{"defaults", -1, 0, 0, false},
                                         PassCase{"collision_mask_zero", 0, 0, 0, true},
                                         PassCase{"same_group", -1, 3, 3, true},
                                         PassCase{"different_groups", -1, 3, 4, false}),
                         [](const testing::TestParamInfo<PassCase>& info) { return info.param.label; });

// One refusal covers the whole overlap: the ball sinks through 40 pixels of floor and the callback
// is asked once. Leaving on the far side still reports a separation.
TEST_F(PhysicsWorldTest, ARejectedPairIsIgnoredUntilItSeparates) {
  addFloor();
  PhysicsBody* ball = addBall(world, Vec2(0, 100));
  int begins = 0;
  listen([&](PhysicsContact&) { return ++begins, false; });
  run(world, 200);
  EXPECT_LT(ball->getPosition().y, -200);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(separations, 1);
}

// Two needles on the ball's path within one sub-step: the first one takes the ball out of
// the world, and the second never hears of it.
TEST_F(PhysicsWorldTest, ABodyRemovedInsideACallbackTakesNoFurtherPart) {
  world.setGravity(Vec2());
  for (float x : {0.0f, 20.0f}) {
    addStatic(world, PhysicsBody::createBox(Size(10, 200)), Vec2(x, 0))->setContactTestBitmask(1);
  }
  PhysicsBody* ball = addBall(world, Vec2(-60, 0), Vec2(600, 0));
  int begins = 0;
  listen([&](PhysicsContact& c) {
    ++begins;
    ball->removeFromWorld();
    EXPECT_EQ(ball->getWorld(), &world);  // leaves when the step allows
    return true;
  });
  run(world, 30);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ball->getWorld(), nullptr);
  // Only the two needles are left.
  EXPECT_EQ(world.getAllBodies().size(), 2u);
  const Vec2 resting = ball->getPosition();
  run(world, 10);
  EXPECT_EQ(ball->getPosition(), resting);
}

TEST_F(PhysicsWorldTest, ADisabledBodyWaitsAndGoesOnWithItsVelocity) {
  PhysicsBody* ball = addBall(world, Vec2(0, 1000), Vec2(30, 0));
  run(world, 10);
  ball->setEnabled(false);
  const Vec2 frozenAt = ball->getPosition();
  // Read after disabling, so it is the velocity the body has to keep. Only x is compared later,
  // because gravity changes y again once the body is enabled.
  const Vec2 velocity = ball->getVelocity();
  run(world, 30);
  EXPECT_EQ(ball->getPosition(), frozenAt);
  ball->setEnabled(true);
  run(world, 1);
  EXPECT_GT(ball->getPosition().x, frozenAt.x);
  EXPECT_NEAR(ball->getVelocity().x, velocity.x, 1e-3);
}

TEST_F(PhysicsWorldTest, SpeedScalesSimulatedTime) {
  PhysicsWorld slow;
  // This world is set up by hand instead of by configure. The two falls agree only if 60 frames at
  // speed 3 add up to the same simulated time as 30 frames in the configured world.
  slow.setGravity(Vec2(0, -50));
  slow.setSpeed(3);
  PhysicsBody* fast = addBall(world, Vec2(0, 0));
  PhysicsBody* reference = addBall(slow, Vec2(0, 0));
  run(world, 30);
  run(slow, 60);
  EXPECT_NEAR(fast->getPosition().y, reference->getPosition().y, 0.01 * std::fabs(reference->getPosition().y));

  world.setSpeed(0);
  const Vec2 still = fast->getPosition();
  run(world, 10);
  EXPECT_EQ(fast->getPosition(), still);
  // Time does not run backwards: after a negative value the speed reads 0.
  world.setSpeed(-1);
  EXPECT_EQ(world.getSpeed(), 0);
}

TEST_F(PhysicsWorldTest, ValuesTheLibraryCannotTakeAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PhysicsBody* ball = addBall(world, Vec2(0, 0));
  ball->applyImpulse(Vec2(nan, 0));
  ball->setVelocity(Vec2(0, std::numeric_limits<float>::infinity()));
  // The earlier gravity has to stay in force, which shows below when the massless body still
  // falls.
  world.setGravity(Vec2(nan, 0));
  EXPECT_TRUE(logs.contains("impulse"));
  // A dynamic body without mass or moment is simulated with stand-ins instead of aborting.
  PhysicsBody* massless = PhysicsBody::create();
  // Density 0 means the shape brings no mass of its own to the body.
  massless->addShape(PhysicsShape::createCircle(5, PhysicsMaterial(0, 0, 0)));
  world.addBody(massless);
  run(world, 30);
  // The NaN impulse was along x, so an accepted one would show up in this coordinate.
  EXPECT_TRUE(std::isfinite(ball->getPosition().x));
  EXPECT_LT(massless->getPosition().y, 0);
  EXPECT_TRUE(logs.contains("simulated with mass 1"));
}

TEST_F(PhysicsWorldTest, AnImpulseChangesMomentumOnlyOfDynamicBodies) {
  world.setGravity(Vec2());
  PhysicsBody* ball = addBall(world, Vec2(0, 0));
  ball->applyImpulse(Vec2(0, 3000));
  // An impulse changes velocity by impulse / mass, here 3000 / 10 = 300.
  EXPECT_NEAR(ball->getVelocity().y, 300, 1e-3);
  PhysicsBody* wall = addStatic(world, PhysicsBody::createBox(Size(10, 10)), Vec2(500, 0));
  wall->applyImpulse(Vec2(100, 0));
  run(world, 5);
  EXPECT_EQ(wall->getPosition(), Vec2(500, 0));
}

}  // namespace
