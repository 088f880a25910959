/*
 * Covers the gimmicks that turn: the pendulum, the gear and the cannon. Most tests call
 * proceedStep with frames of 1/60 s and compare the angle with the speed times the elapsed time.
 * The cannon's return from its shot runs through the action manager instead, so that test enters
 * the cannon and updates the manager itself.
 */
#include <cmath>

#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/Gear.h"
#include "Game/Gimmick/Pendulum.h"
#include "GimmickTestSupport.h"
#include "actions/ActionManager.h"

using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60;

using SwingAndSpinTest = GimmickTest;

ValueMap atOrigin(const std::string& type) { return {{"type", Value(type)}, {"x", Value(0)}, {"y", Value(0)}}; }

// Counts the zero crossings the swing reports.
class CountingPendulum : public Pendulum {
 public:
  explicit CountingPendulum(const ValueMap& map) : Pendulum(map) {}
  // Standing in for the sound, this counts the calls the swing makes from inside proceedStep.
  void playSound() override { ++sounds; }
  int sounds = 0;
};

TEST_F(SwingAndSpinTest, PendulumHangsItsWeightBelowThePivot) {
  ValueMap map = atOrigin("pendulum");
  map["threadLength"] = Value(150.0f);
  auto* pendulum = make<Pendulum>(map);
  // The pivot is raised by the thread's length and the weight hangs down by the same amount, so at
  // rest the weight is where a 4 × 4 footprint would put it.
  EXPECT_EQ(pendulum->getPosition(), GameObject::placeFootprint(0, 0, 4, 4) + Vec2(0, 150));
  EXPECT_EQ(pendulum->getObjectNode()->getPosition(), Vec2(0, -150));
  EXPECT_EQ(pendulum->getObjectNode()->getLocalZOrder(), 1);
  EXPECT_EQ(pendulum->getChildrenCount(), 2u);
}

TEST_F(SwingAndSpinTest, PendulumFirstStepIsMinusThreePointOne) {
  auto* pendulum = make<Pendulum>(atOrigin("pendulum"));
  // The ball is not released yet, and the pendulum swings all the same.
  pendulum->proceedStep(kFrame, false, Vec2::ZERO);
  EXPECT_FLOAT_EQ(pendulum->getAngle(), -3.1f);
  // The angle is applied to the pendulum itself, so the weight, being its child, is carried around
  // the pivot.
  EXPECT_FLOAT_EQ(pendulum->getRotation(), -3.1f);
}

TEST_F(SwingAndSpinTest, PendulumSwingsBetweenItsLimitsAndSoundsAtEachCrossing) {
  ValueMap map = atOrigin("pendulum");
  // Built directly, because the type text would give a plain Pendulum without the counter; kept
  // then holds on to it.
  CountingPendulum* pendulum = createGimmick<CountingPendulum>(map);
  kept.emplace_back(pendulum);
  float lowest = 0, highest = 0;
  int turns = 0;
  float previous = 0;
  float previousStep = 0;
  for (int i = 0; i < 600; ++i) {
    pendulum->proceedStep(kFrame, true, Vec2::ZERO);
    const float step = pendulum->getAngle() - previous;
    // A turn is a change in the sign of the step. The first frame has no earlier step to compare
    // with and is left out.
    if (i > 0 && (step > 0) != (previousStep > 0)) ++turns;
    lowest = std::min(lowest, pendulum->getAngle());
    highest = std::max(highest, pendulum->getAngle());
    previous = pendulum->getAngle();
    previousStep = step;
  }
  // The steps shrink to angleSpeed ÷ 10 at the ends, so the swing overshoots by at most 0.1.
  EXPECT_LT(lowest, -30);
  EXPECT_GT(lowest, -30.11f);
  EXPECT_GT(highest, 30);
  EXPECT_LT(highest, 30.11f);
  EXPECT_GT(turns, 4);
  // Each half swing crosses zero once.
  EXPECT_NEAR(pendulum->sounds, turns + 1, 1);
}

TEST_F(SwingAndSpinTest, GearKindComesFromTheGid) {
  struct Case {
    ValueMap extra;
    int kind;
  } const kCases[] = {
      {{}, 0}, {{{"gid", Value("262")}}, 0}, {{{"gid", Value("270")}}, 1}, {{{"gid", Value("280")}}, 2}};
  for (const Case& c : kCases) {
    ValueMap map = atOrigin("gear");
    map.insert(c.extra.begin(), c.extra.end());
    auto* gear = make<Gear>(map);
    // Kinds 0, 1 and 2 are 5, 7 and 9 tiles wide, which makes their layouts 160, 224 and 288 units
    // wide.
    const int tiles = 5 + 2 * c.kind;
    EXPECT_EQ(gear->getGearKind(), c.kind);
    EXPECT_EQ(gear->getTileWidth(), tiles);
    EXPECT_EQ(gear->getTileHeight(), tiles);
    // The kind's own layout: its root is as wide as the footprint.
    EXPECT_EQ(gear->getObjectNode()->getContentSize().width, 32.0f * tiles);
    ASSERT_NE(gear->getObjectNode()->getPhysicsBody(), nullptr);
  }
}

TEST_F(SwingAndSpinTest, GearTurnsItsRotationPerSecondOfSteppedTime) {
  ValueMap map = atOrigin("gear");
  map["rotation"] = Value(-90.0f);
  auto* gear = make<Gear>(map);
  // 90 frames are 1.5 s, and 1.5 × -90 = -135; a negative rotation turns the other way.
  for (int i = 0; i < 90; ++i) gear->proceedStep(kFrame, false, Vec2::ZERO);
  EXPECT_NEAR(gear->getObjectNode()->getRotation(), -135.0f, 0.01f);
  auto* defaultGear = make<Gear>(atOrigin("gear"));
  for (int i = 0; i < 60; ++i) defaultGear->proceedStep(kFrame, false, Vec2::ZERO);
  // Without a rotation in the map the gear turns 50 degrees in a second.
  EXPECT_NEAR(defaultGear->getObjectNode()->getRotation(), 50.0f, 0.01f);
}

TEST_F(SwingAndSpinTest, CannonShootsAlongItsBarrel) {
  ValueMap map = atOrigin("cannon");
  map["shootingImpulse"] = Value(1000.0f);
  auto* cannon = make<Cannon>(map);
  // The impulse is (sin, cos) of the rotation times the strength: 0 points up, 90 to the right,
  // and 450 is the same as 90. Only whole degrees count, so 89.9 shoots like 89: 1000 × cos 89° =
  // 17.45, where 89.9° would give 1.75.
  struct Case {
    float rotation;
    Vec2 impulse;
  } const kCases[] = {{0, {0, 1000}},    {90, {1000, 0}},        {450, {1000, 0}},
                      {-90, {-1000, 0}}, {-30, {-500, 866.03f}}, {89.9f, {999.85f, 17.45f}},
                      {180, {0, -1000}}};
  for (const Case& c : kCases) {
    cannon->getObjectNode()->setRotation(c.rotation);
    const Vec2 impulse = cannon->getShootingImpulse();
    EXPECT_NEAR(impulse.x, c.impulse.x, 0.05f) << c.rotation;
    EXPECT_NEAR(impulse.y, c.impulse.y, 0.05f) << c.rotation;
  }
}

TEST_F(SwingAndSpinTest, CannonTurnsInEveryStateAndShotReturnsToWait) {
  auto* cannon = make<Cannon>(atOrigin("cannon"));
  EXPECT_EQ(cannon->getCannonState(), Cannon::Wait);
  EXPECT_FLOAT_EQ(cannon->getTouchAreaRadius(), 100.0f);
  EXPECT_EQ(cannon->getPos(), cannon->getObjectNode()->getPosition());
  cannon->setCannonState(Cannon::Tap);
  for (int i = 0; i < 60; ++i) cannon->proceedStep(kFrame, true, Vec2::ZERO);
  // 100 degrees after a second is the default speed, reached here in the Tap state, which turning
  // leaves unchanged.
  EXPECT_NEAR(cannon->getObjectNode()->getRotation(), 100.0f, 0.01f);
  EXPECT_EQ(cannon->getCannonState(), Cannon::Tap);

  // The action that ends the shot advances only once the cannon has been entered.
  cannon->onEnter();
  cannon->setCannonState(Cannon::Shot);
  auto* actions = engine::Director::getInstance()->getActionManager();
  // The limit of 60 frames makes a shot that never ends fail the check below instead of hanging
  // the test.
  for (int i = 0; i < 60 && cannon->getCannonState() == Cannon::Shot; ++i) actions->update(kFrame);
  EXPECT_EQ(cannon->getCannonState(), Cannon::Wait);
  cannon->onExit();
}

}  // namespace
