/*
 * Checks that gimmicks built from broken properties, or without their resource files, still exist,
 * keep finite poses and leave a log line. Each test builds its objects through make and reads the
 * node, the body or the log; some also step the gimmicks, since a bad value may do its harm only
 * once motion starts. One test runs them in a real physics world. The last one empties the shared
 * caches before and after its work, because they outlive a single test.
 */
#include <cmath>

#include "Game/Gimmick/BlackHole.h"
#include "Game/Gimmick/MovingGimmick.h"
#include "Game/Gimmick/Pendulum.h"
#include "Game/PEShapeCache.h"
#include "GimmickTestSupport.h"
#include "Manager/GameManager.h"
#include "layout/LayoutReader.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

namespace {

using BadInputTest = GimmickTest;

// Fails for NaN as well as for either infinity, so one bad coordinate is enough.
bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Every kind survives numbers that are not numbers: a log line names the kind, the default stays.
TEST_F(BadInputTest, NonNumericValuesAreLoggedAndDefaulted) {
  const char* kTypes[] = {"blackHole",    "cannon",          "coin",   "flying",   "gear", "moving",
                          "movingNeedle", "movingRectangle", "needle", "pendulum", "wind"};
  // The C number parsers accept "nan" and "inf", turn "1e999" into infinity, and stop after the 12
  // in "12px". Looking only for a parse error would let these through. The map and the list are no
  // scalars at all.
  const Value kBadValues[] = {Value("abc"),
                              Value("nan"),
                              Value("inf"),
                              Value("1e999"),
                              Value("12px"),
                              Value(ValueMap{{"a", Value(1)}}),
                              Value(ValueVector{Value(1)})};
  const char* kKeys[] = {
      "x",      "y",        "mass",     "direction",    "gid",         "duration",       "destinationX",   "width",
      "height", "rotation", "maxAngle", "threadLength", "rangeRadius", "blackHoleForce", "shootingImpulse"};
  for (const char* type : kTypes) {
    for (const Value& bad : kBadValues) {
      ValueMap map = {{"type", Value(type)}};
      // All keys are bad at once, including those a kind has no use for, so a default may not
      // depend on another value being good.
      for (const char* key : kKeys) map[key] = bad;
      // A new capture for each pair keeps a line logged for an earlier value from satisfying the
      // check.
      testing_support::LogCapture log;
      GameObject* object = make(map);
      ASSERT_NE(object, nullptr) << type;
      EXPECT_TRUE(log.contains(std::string("Gimmick ") + type + ": ")) << type << " " << bad.asString();
      // Some kinds, such as the moving rectangle, carry their body on the auxiliary node and have
      // no object node.
      engine::Node* node = object->getObjectNode() ? object->getObjectNode() : object->getAuxiliaryNode();
      EXPECT_TRUE(finite(node->getPosition())) << type;
      EXPECT_TRUE(std::isfinite(node->getRotation())) << type;
      if (engine::PhysicsBody* body = node->getPhysicsBody()) {
        EXPECT_FLOAT_EQ(body->getMass(), 50.0f) << type;
      }
      // Half a second of steps, as a bad duration, angle or thread length would reach the pose
      // only through motion.
      for (int i = 0; i < 30; ++i) object->proceedStep(1.0f / 60, true, Vec2::ZERO);
      EXPECT_TRUE(finite(node->getPosition())) << type;
    }
  }
}

TEST_F(BadInputTest, MissingPositionIsLoggedAndPlacedAtTheOrigin) {
  testing_support::LogCapture log;
  GameObject* needle = make({{"type", Value("needle")}});
  EXPECT_TRUE(log.contains("Gimmick needle: \"x\" is missing"));
  // Missing coordinates count as 0, and the node then stands 16 px in from that corner on both
  // axes, above the field's base.
  EXPECT_EQ(needle->getObjectNode()->getPosition(), Vec2(16, 16 + baseY()));
}

TEST_F(BadInputTest, BlockWithoutAreaHasNoBody) {
  // Covers a zero width, a negative height and both sides zero; one bad side is enough to refuse
  // the body.
  for (const auto& [width, height] : {std::pair<int, int>{0, 32}, {64, -5}, {0, 0}}) {
    testing_support::LogCapture log;
    GameObject* block = make({{"type", Value("movingRectangle")},
                              {"x", Value(0)},
                              {"y", Value(0)},
                              {"width", Value(width)},
                              {"height", Value(height)}});
    EXPECT_EQ(block->getAuxiliaryNode()->getPhysicsBody(), nullptr);
    EXPECT_TRUE(log.contains("Gimmick movingRectangle:"));
  }
}

// Values that would stall or never end a motion are refused.
TEST_F(BadInputTest, DegenerateMotionKeepsItsDefaults) {
  // These values are proper numbers, so the check for numbers lets them pass and a range check has
  // to catch them. The duration falls back to 3 and the mass to 50.
  auto* mover = make<MovingGimmick>(
      {{"type", Value("moving")}, {"x", Value(0)}, {"y", Value(0)}, {"duration", Value(0.0f)}, {"mass", Value(-3.0f)}});
  EXPECT_FLOAT_EQ(mover->getDuration(), 3.0f);
  EXPECT_FLOAT_EQ(mover->getObjectNode()->getPhysicsBody()->getMass(), 50.0f);

  auto* pendulum = make<Pendulum>({{"type", Value("pendulum")},
                                   {"x", Value(0)},
                                   {"y", Value(0)},
                                   {"maxAngle", Value(-30.0f)},
                                   {"angleSpeed", Value(0.0f)}});
  // 600 steps make ten seconds, long enough for a swing that grows or runs away to pass the limit.
  for (int i = 0; i < 600; ++i) pendulum->proceedStep(1.0f / 60, true, Vec2::ZERO);
  EXPECT_LT(std::fabs(pendulum->getAngle()), 30.2f);
}

TEST_F(BadInputTest, UnknownGidsFallBackToTheDefaultVariant) {
  testing_support::LogCapture log;
  GameObject* needle = make({{"type", Value("movingNeedle")}, {"x", Value(0)}, {"y", Value(0)}, {"gid", Value("999")}});
  EXPECT_TRUE(log.contains("Gimmick movingNeedle:"));
  EXPECT_EQ(needle->getTileWidth(), 4);
  EXPECT_EQ(needle->getTileHeight(), 1);
}

TEST_F(BadInputTest, GimmicksStepInAWorldWithoutAssertions) {
  engine::Scene* scene = engine::Scene::create();
  // Holds a reference for the whole test, since nothing else here owns the scene.
  engine::RefPtr<engine::Scene> keep(scene);
  engine::PhysicsWorld::addToScene(scene);
  for (const char* type : {"blackHole", "cannon", "gear", "moving", "movingNeedle", "needle", "pendulum", "flying"}) {
    // 1e30 is huge but finite, so unlike "inf" it is accepted as a number and the physics has to
    // cope with it.
    scene->addChild(make({{"type", Value(type)}, {"x", Value("1e30")}, {"y", Value(-64)}, {"rotation", Value(1e30f)}}));
  }
  scene->addChild(make({{"type", Value("movingRectangle")},
                        {"x", Value(0)},
                        {"y", Value(0)},
                        {"width", Value(1e9f)},
                        {"height", Value(1)}}));
  scene->onEnter();
  // In each frame the gimmicks set their motion first, and the scene's systems, physics among
  // them, then advance by the same time.
  for (int i = 0; i < 30; ++i) {
    for (engine::Node* child : scene->getChildren()) {
      if (auto* gimmick = dynamic_cast<GameObject*>(child)) gimmick->proceedStep(1.0f / 60, true, Vec2::ZERO);
    }
    scene->updateSystems(1.0f / 60);
  }
  // Every body took part and came out with a pose that is still a number.
  engine::PhysicsWorld* world = engine::PhysicsWorld::getWorldOf(scene);
  ASSERT_NE(world, nullptr);
  size_t bodies = 0;
  for (engine::Node* child : scene->getChildren()) {
    auto* gimmick = dynamic_cast<GameObject*>(child);
    ASSERT_NE(gimmick, nullptr);
    engine::Node* node = gimmick->getObjectNode() ? gimmick->getObjectNode() : gimmick->getAuxiliaryNode();
    EXPECT_TRUE(finite(node->getPosition())) << gimmick->getGameObjectType();
    EXPECT_TRUE(std::isfinite(node->getRotation())) << gimmick->getGameObjectType();
    if (engine::PhysicsBody* body = node->getPhysicsBody()) {
      EXPECT_EQ(body->getWorld(), world) << gimmick->getGameObjectType();
      ++bodies;
    }
  }
  // Equal counts mean that no body was lost from the world and that none is there without a
  // gimmick.
  EXPECT_EQ(world->getAllBodies().size(), bodies);
  // Nine gimmicks were added. Without this lower bound the test would pass even if none of them
  // had a body.
  EXPECT_GE(bodies, 8u);
  scene->onExit();
}

// Without resources every kind still builds: an empty node stands in for the layout and the
// body is left out, each with a log line (the layout's names the file, the body's the kind).
TEST_F(BadInputTest, MissingLayoutsAndBodyListAreLoggedNotFatal) {
  testing_support::TempWritableDir empty;
  engine::FileUtils::getInstance().setSearchPaths({empty.path()});
  // The caches must go after the search path has changed; otherwise layouts and shapes loaded by
  // earlier tests would still be found and nothing would be missing.
  engine::LayoutReader::getInstance().clearCache();
  GameManager::resetInstance();
  PEShapeCache::destroyInstance();
  for (const char* type : {"needle", "flying", "gear", "cannon", "blackHole", "wind", "pendulum"}) {
    testing_support::LogCapture log;
    GameObject* object = make({{"type", Value(type)}, {"x", Value(0)}, {"y", Value(0)}});
    ASSERT_NE(object->getObjectNode(), nullptr) << type;
    EXPECT_EQ(object->getObjectNode()->getChildrenCount(), 0u) << type;
    EXPECT_EQ(object->getObjectNode()->getPhysicsBody(), nullptr) << type;
    EXPECT_TRUE(log.contains("getNodeFromCachedCsbData: layout")) << type;
    // Wind has to come out without a body as well, but no log line is asked for it.
    if (std::string(type) != "wind") {
      EXPECT_TRUE(log.contains(std::string("Gimmick ") + type + ": no body")) << type;
    }
  }
  // Drops what was cached while the folder was empty, so that a later test does not get the empty
  // results.
  engine::LayoutReader::getInstance().clearCache();
  GameManager::resetInstance();
  PEShapeCache::destroyInstance();
}

}  // namespace
