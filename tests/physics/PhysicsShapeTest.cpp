/*
 * Exercises the shape factories and a body's bookkeeping of its shapes, without stepping a world.
 * One parameterized group hands the factories unusable geometry and expects null plus a log line.
 * The plain tests compare area, mass, moment and bounding radius with values worked out by hand,
 * then check how a body adds up shape mass and spreads masks. The fixture drains the autorelease
 * pool after each test, since the factories return raw pointers that no test releases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "TestSupport.h"
#include "base/Ref.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"

using engine::PhysicsBody;
using engine::PhysicsMaterial;
using engine::PhysicsShape;
using engine::Size;
using engine::Vec2;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class PhysicsShapeTest : public testing::Test {
 protected:
  void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
  testing_support::LogCapture logs;
};

// The factory call is kept as a callable because parameters are built before the fixture and its
// log capture exist; it has to run inside the test body.
struct RefusedShape {
  const char* label;
  std::function<PhysicsShape*()> make;
};

class RefusedShapes : public PhysicsShapeTest, public testing::WithParamInterface<RefusedShape> {};

TEST_P(RefusedShapes, GiveNullAndALogLine) {
  EXPECT_EQ(GetParam().make(), nullptr);
  EXPECT_TRUE(logs.contains("PhysicsShape: ")) << GetParam().label;
}

// The labels become test names, so each must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Factories, RefusedShapes,
    testing::Values(RefusedShape{"circle_radius_zero", [] { return PhysicsShape::createCircle(0); }},
                    RefusedShape{"circle_radius_negative", [] { return PhysicsShape::createCircle(-3); }},
                    RefusedShape{"circle_radius_nan", [] { return PhysicsShape::createCircle(kNaN); }},
                    RefusedShape{"circle_centre_nan", [] { return PhysicsShape::createCircle(5, {}, Vec2(kNaN, 0)); }},
                    RefusedShape{"box_flat", [] { return PhysicsShape::createBox(Size(10, 0)); }},
                    RefusedShape{"polygon_two_points",
                                 [] {
                                   return PhysicsShape::createPolygon({{0, 0}, {1, 1}});
                                 }},
                    RefusedShape{"polygon_offset_nan",
                                 [] {
                                   return PhysicsShape::createPolygon({{0, 0}, {1, 0}, {0, 1}}, {}, Vec2(0, kNaN));
                                 }},
                    RefusedShape{"segment_zero_length",
                                 [] {
                                   return PhysicsShape::createEdgeSegment({3, 3}, {3, 3});
                                 }},
                    RefusedShape{"segment_radius_negative",
                                 [] {
                                   return PhysicsShape::createEdgeSegment({0, 0}, {3, 3}, {}, -1);
                                 }},
                    RefusedShape{"chain_one_point",
                                 [] {
                                   // Two equal points count as one, which leaves no segment to
                                   // build.
                                   return PhysicsShape::createEdgeChain({{1, 1}, {1, 1}});
                                 }},
                    RefusedShape{"chain_nan_point",
                                 [] {
                                   return PhysicsShape::createEdgeChain({{1, 1}, {kNaN, 2}, {3, 3}});
                                 }}),
    [](const testing::TestParamInfo<RefusedShape>& info) { return info.param.label; });

// Unlike bad geometry, bad material numbers do not cost the caller the shape: they are replaced by
// zero and logged.
TEST_F(PhysicsShapeTest, MaterialsTheLibraryWouldRefuseBecomeZero) {
  PhysicsShape* shape = PhysicsShape::createCircle(5, PhysicsMaterial(-1, kNaN, -0.5f));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->getMaterial(), PhysicsMaterial(0, 0, 0));
  EXPECT_TRUE(logs.contains("restitution"));
}

TEST_F(PhysicsShapeTest, AreaMassAndMomentFollowTheGeometry) {
  PhysicsShape* box = PhysicsShape::createBox(Size(20, 10), PhysicsMaterial(2, 0, 0));
  // 20 * 10 = 200, times density 2 gives mass 400; the moment m (w^2 + h^2) / 12 is about 16666.7.
  EXPECT_FLOAT_EQ(box->getArea(), 200);
  EXPECT_FLOAT_EQ(box->getMass(), 400);
  EXPECT_NEAR(box->getMoment(), 400 * (20 * 20 + 10 * 10) / 12.0, 1e-2);

  // A disc off the origin: m r^2 / 2 + m d^2.
  PhysicsShape* circle = PhysicsShape::createCircle(2, PhysicsMaterial(1, 0, 0), Vec2(3, 4));
  // Area 4 pi at density 1. With r^2 = 4 and d^2 = 9 + 16 = 25 the moment is 2m + 25m, about
  // 339.3.
  const float m = static_cast<float>(3.14159265358979 * 4);
  EXPECT_NEAR(circle->getMoment(), m * 2 + m * 25, 1e-3);

  // An L is kept as convex pieces with the outline's area.
  PhysicsShape* l = PhysicsShape::createPolygon({{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}});
  // The foot is 30 * 10 = 300 and the upright above it 10 * 20 = 200; a convex hull would have 700
  // instead of 500.
  EXPECT_EQ(l->getPieces().size(), 2u);
  EXPECT_FLOAT_EQ(l->getArea(), 500);

  // The doubled point (10, 0) adds no piece, so four points give two segments. The radius of 18
  // adds no area but does widen the bounding radius: sqrt(200) + 18, about 32.1.
  PhysicsShape* chain = PhysicsShape::createEdgeChain({{0, 0}, {10, 0}, {10, 0}, {10, 10}}, {}, 18);
  EXPECT_EQ(chain->getPieces().size(), 2u);
  EXPECT_EQ(chain->getArea(), 0);
  EXPECT_FLOAT_EQ(chain->getBoundingRadius(), std::sqrt(200.0f) + 18);
}

// The box adds 2 * 3 = 6 to the starting mass of 5. The circle is attached with false, so it adds
// neither mass nor moment, and removing the box brings the mass back to 5.
TEST_F(PhysicsShapeTest, ABodyCountsShapeMassWhenAskedAndGivesItBack) {
  PhysicsBody* body = PhysicsBody::create(5, 7);
  PhysicsShape* box = body->addShape(PhysicsShape::createBox(Size(2, 3), PhysicsMaterial(1, 0, 0)));
  body->addShape(PhysicsShape::createCircle(1, PhysicsMaterial(1, 0, 0)), false);
  EXPECT_FLOAT_EQ(body->getMass(), 11);
  EXPECT_FLOAT_EQ(body->getMoment(), 7 + box->getMoment());
  EXPECT_EQ(body->getShapes().size(), 2u);
  EXPECT_EQ(box->getBody(), body);
  body->removeShape(box);
  EXPECT_FLOAT_EQ(body->getMass(), 5);
  EXPECT_EQ(body->getShapes().size(), 1u);
  EXPECT_EQ(body->addShape(nullptr), nullptr);
}

// The setters write through to shapes already on the body, so the shapes go on first. By default
// every category bit is set and no contact is tested for.
TEST_F(PhysicsShapeTest, MasksAndGroupsReachEveryShape) {
  PhysicsBody* body = PhysicsBody::create();
  body->addShape(PhysicsShape::createCircle(1));
  body->addShape(PhysicsShape::createBox(Size(1, 1)));
  EXPECT_EQ(body->getCategoryBitmask(), -1);
  EXPECT_EQ(body->getContactTestBitmask(), 0);
  body->setContactTestBitmask(1);
  body->setCollisionBitmask(6);
  body->setGroup(-2);
  for (PhysicsShape* shape : body->getShapes()) {
    EXPECT_EQ(shape->getContactTestBitmask(), 1);
    EXPECT_EQ(shape->getCollisionBitmask(), 6);
    EXPECT_EQ(shape->getGroup(), -2);
  }
}

}  // namespace
