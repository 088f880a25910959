/*
 * Writes small body lists as plist text into a temporary folder, loads them through the
 * PEShapeCache singleton and checks both the stored definitions and the physics bodies built from
 * them. The text helpers nest: fixture keys go into a dict, dicts into a body, bodies into a list,
 * and the list into a file. The cache lives for the whole process, so it is destroyed before and
 * after each test. A faulty body is logged and left out while the rest of its list loads; a faulty
 * file makes the load return false.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "Game/PEShapeCache.h"
#include "TestSupport.h"
#include "base/FileUtils.h"
#include "base/Ref.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"

using engine::PhysicsBody;
using engine::PhysicsShape;
using engine::Vec2;

namespace {

// Fixture entries of a body list, one key per line so a test can drop any of them.
std::map<std::string, std::string> fixtureKeys(const std::string& type, float mass) {
  // A map, so that a test can replace or erase one key by name before dict turns it into text.
  // Numbers pass through std::to_string, which writes six decimals.
  return {{"mass", "<real>" + std::to_string(mass) + "</real>"},
          {"elasticity", "<real>0.25</real>"},
          {"friction", "<real>0.75</real>"},
          {"surface_velocity", "<string>{0,0}</string>"},
          {"layers", "<integer>1</integer>"},
          {"group", "<integer>3</integer>"},
          {"collision_type", "<integer>0</integer>"},
          {"isSensor", "<false/>"},
          {"fixture_type", "<string>" + type + "</string>"}};
}

std::string dict(const std::map<std::string, std::string>& keys) {
  std::string out = "<dict>";
  for (const auto& [key, value] : keys) out += "<key>" + key + "</key>" + value;
  return out + "</dict>";
}

// The position is passed as list text, not as a Vec2, because points are strings such as {3,4} in
// the file. The default centre is 5 away from the origin, which gives the moment checks an offset
// to work with.
std::string circleFixture(float mass, float radius, const std::string& position = "{3,4}") {
  auto keys = fixtureKeys("CIRCLE", mass);
  keys["circle"] = "<dict><key>radius</key><real>" + std::to_string(radius) + "</real><key>position</key><string>" +
                   position + "</string></dict>";
  return dict(keys);
}

// Two clockwise squares, 10 x 10 and 20 x 20.
std::string squaresFixture(float mass) {
  // The areas are 100 and 400, so the fixture's mass is shared out 1 to 4: with a mass of 5 the
  // larger square gets 4.
  auto keys = fixtureKeys("POLYGON", mass);
  keys["polygons"] =
      "<array><array><string>{0,0}</string><string>{0,10}</string><string>{10,10}</string><string>{10,0}</string>"
      "</array><array><string>{20,0}</string><string>{20,20}</string><string>{40,20}</string><string>{40,0}</string>"
      "</array></array>";
  return dict(keys);
}

std::string body(const std::vector<std::string>& fixtures) {
  std::string list;
  for (const auto& f : fixtures) list += f;
  return "<dict><key>anchorpoint</key><string>{0.5,0.5}</string><key>fixtures</key><array>" + list + "</array></dict>";
}

// Bodies are written in the alphabetical order of their names, whatever order the test gives them
// in.
std::string bodyList(const std::map<std::string, std::string>& bodies) {
  std::string entries;
  for (const auto& [name, text] : bodies) entries += "<key>" + name + "</key>" + text;
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>bodies</key><dict>" + entries +
         "</dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict></dict></plist>";
}

class PEShapeCacheTest : public testing::Test {
 protected:
  // Drops an instance that an earlier test in the same process may have left behind.
  void SetUp() override { PEShapeCache::destroyInstance(); }
  void TearDown() override {
    PEShapeCache::destroyInstance();
    // The autorelease pool is shared as well, so it is emptied here, after the cache has gone,
    // rather than during some later test.
    engine::AutoreleasePool::getInstance().clear();
  }

  std::string write(const std::string& name, const std::string& text) {
    // The name is appended directly, so the folder's path has to end with a separator. The stream
    // is a temporary that closes at the end of the next statement, which means the file is
    // complete before its path is returned. Writing the same name again replaces the file.
    std::string path = dir.path() + name;
    std::ofstream(path) << text;
    return path;
  }
  // Needs at least one body and returns the one whose name sorts first; other bodies have to be
  // fetched by name. The result is null if that body was skipped, so tests check it before use.
  BodyDef* load(const std::map<std::string, std::string>& bodies) {
    EXPECT_TRUE(cache()->addBodysWithFile(write("bodies.plist", bodyList(bodies))));
    return cache()->getBodyDef(bodies.begin()->first);
  }
  static PEShapeCache* cache() { return PEShapeCache::getInstance(); }

  testing_support::TempWritableDir dir;
  testing_support::LogCapture logs;
};

// The two totals are formed differently: masses add up, 5 + 2 = 7, but the moment is that of the
// last fixture alone, here the circle's 72 + 50 = 122. The order of the fixtures in a list
// therefore matters.
TEST_F(PEShapeCacheTest, MassIsTheSumAndMomentTheLastFixtures) {
  BodyDef* def = load({{"pair", body({squaresFixture(5), circleFixture(2, 6)})}});
  ASSERT_NE(def, nullptr);
  ASSERT_EQ(def->fixtures.size(), 2u);
  EXPECT_FLOAT_EQ(def->mass, 7);
  // A ring of radius 6 at (3, 4): m (6^2 + 6^2) / 2 + m * 5^2.
  EXPECT_FLOAT_EQ(def->momentum, 2 * 36 + 2 * 25);
  EXPECT_FLOAT_EQ(def->fixtures[1]->area, static_cast<float>(6.0 * 3.1415927 * 6.0));
  EXPECT_EQ(def->fixtures[1]->center, Vec2(3, 4));
  EXPECT_EQ(def->anchorPoint, Vec2(0.5f, 0.5f));

  const FixtureData* squares = def->fixtures[0];
  EXPECT_EQ(squares->fixtureType, FixtureData::kFixtureTypePolygon);
  ASSERT_EQ(squares->polygons.size(), 2u);
  EXPECT_EQ(squares->polygons[1]->numVertices, 4);
  EXPECT_FLOAT_EQ(squares->polygons[0]->area, 100);  // clockwise lists have positive area
  EXPECT_FLOAT_EQ(squares->area, 500);
  // The share goes by area: 5 * 400 / 500 = 4.
  EXPECT_FLOAT_EQ(squares->polygons[1]->mass, 4);
  EXPECT_FLOAT_EQ(squares->momentum, squares->polygons[0]->momentum + squares->polygons[1]->momentum);
  EXPECT_EQ(squares->group, 3);
  EXPECT_FLOAT_EQ(squares->elasticity, 0.25f);
}

// The unknown fixture stands last, so its moment of 0 replaces the circle's, while its mass still
// counts: 2 + 3 = 5. It keeps the polygon type with an empty polygon list, which is why the built
// body has the circle as its single shape.
TEST_F(PEShapeCacheTest, AnUnknownFixtureTypeAddsMassButNoShapeAndNoMoment) {
  BodyDef* def = load({{"odd", body({circleFixture(2, 6), dict(fixtureKeys("BOX", 3))})}});
  ASSERT_NE(def, nullptr);
  EXPECT_FLOAT_EQ(def->mass, 5);
  EXPECT_EQ(def->momentum, 0);
  EXPECT_EQ(def->fixtures[1]->fixtureType, FixtureData::kFixtureTypePolygon);
  EXPECT_TRUE(def->fixtures[1]->polygons.empty());
  engine::RefPtr<PhysicsBody> built = cache()->getPhysicsBodyByName("odd");
  EXPECT_EQ(built->getShapes().size(), 1u);
}

// The centre is still at (3, 4), so the offset term alone would give 2 * 25 = 50; a radius of zero
// has to yield 0 all the same. The body is still built, with no shapes and a log line.
TEST_F(PEShapeCacheTest, ACircleOfRadiusZeroHasNoAreaNoMomentAndBuildsNoShape) {
  BodyDef* def = load({{"dot", body({circleFixture(2, 0)})}});
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->fixtures[0]->area, 0);
  EXPECT_EQ(def->momentum, 0);
  engine::RefPtr<PhysicsBody> built = cache()->getPhysicsBodyByName("dot");
  ASSERT_TRUE(built);
  EXPECT_TRUE(built->getShapes().empty());
  EXPECT_TRUE(logs.contains("PhysicsShape: circle skipped"));
}

// Loading a file again replaces the definitions instead of adding to them, so there is one fixture
// with two polygons afterwards, not twice that.
TEST_F(PEShapeCacheTest, LoadingTwiceKeepsOneEqualDefinitionPerName) {
  const std::string path =
      write("twice.plist", bodyList({{"a", body({squaresFixture(5)})}, {"b", body({circleFixture(1, 2)})}}));
  ASSERT_TRUE(cache()->addBodysWithFile(path));
  const BodyDef* first = cache()->getBodyDef("a");
  // Copied out before the second load, because first may point at a definition that the load has
  // replaced.
  const float mass = first->mass, moment = first->momentum, area = first->fixtures[0]->area;
  ASSERT_TRUE(cache()->addBodysWithFile(path));
  const BodyDef* again = cache()->getBodyDef("a");
  ASSERT_EQ(again->fixtures.size(), 1u);
  EXPECT_EQ(again->mass, mass);
  EXPECT_EQ(again->momentum, moment);
  EXPECT_EQ(again->fixtures[0]->area, area);
  EXPECT_EQ(again->fixtures[0]->polygons.size(), 2u);
  ASSERT_TRUE(cache()->removeBodysWithFile(path));
  EXPECT_EQ(cache()->getBodyDef("a"), nullptr);
  EXPECT_EQ(cache()->getBodyDef("b"), nullptr);
}

// The game asks for its body list with every body it builds: read once, again only once its
// bodies were removed.
TEST_F(PEShapeCacheTest, TheListAskedForOnceIsReadOnceUntilItsBodiesGo) {
  const std::string path = write("once.plist", bodyList({{"a", body({circleFixture(1, 2)})}}));
  ASSERT_TRUE(cache()->addBodysWithFileOnce(path));
  // The same path now holds another body. If the second request read the file again, b would turn
  // up; its absence shows that the call was answered from memory.
  write("once.plist", bodyList({{"b", body({circleFixture(1, 2)})}}));
  ASSERT_TRUE(cache()->addBodysWithFileOnce(path));
  EXPECT_NE(cache()->getBodyDef("a"), nullptr);
  EXPECT_EQ(cache()->getBodyDef("b"), nullptr);
  // Removing the bodies must also forget that the list was read, or the next request would report
  // success with an empty cache.
  ASSERT_TRUE(cache()->removeAllBodys());
  ASSERT_TRUE(cache()->addBodysWithFileOnce(path));
  EXPECT_NE(cache()->getBodyDef("b"), nullptr);
  EXPECT_FALSE(cache()->addBodysWithFileOnce(dir.path() + "absent.plist"));
}

// Mass and moment come from the list and not from the shapes: the shapes have density 0, so
// attaching them adds nothing to the 7 and the 122. Two requests for one name give two separate
// bodies, since each has its own motion and node.
TEST_F(PEShapeCacheTest, BuiltBodiesCarryTheListsMassMaterialAndGroups) {
  load({{"pair", body({squaresFixture(5), circleFixture(2, 6)})}});
  engine::RefPtr<PhysicsBody> a = cache()->getPhysicsBodyByName("pair");
  engine::RefPtr<PhysicsBody> b = cache()->getPhysicsBodyByName("pair");
  ASSERT_TRUE(a);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->getNode(), nullptr);
  EXPECT_FLOAT_EQ(a->getMass(), 7);
  EXPECT_FLOAT_EQ(a->getMoment(), 2 * 36 + 2 * 25);
  ASSERT_EQ(a->getShapes().size(), 3u);  // two squares and the circle
  for (PhysicsShape* shape : a->getShapes()) {
    EXPECT_EQ(shape->getDensity(), 0);
    EXPECT_EQ(shape->getRestitution(), 0.25f);
    EXPECT_EQ(shape->getFriction(), 0.75f);
    EXPECT_EQ(shape->getGroup(), 3);
  }
  // Shapes follow the order of the fixtures, so the two squares take places 0 and 1 and the circle
  // place 2.
  EXPECT_EQ(a->getShapes()[2]->getType(), PhysicsShape::Type::kCircle);
  EXPECT_EQ(a->getShapes()[2]->getCenter(), Vec2(3, 4));
  EXPECT_EQ(cache()->getPhysicsBodyByName("absent"), nullptr);
  EXPECT_TRUE(logs.contains("no body named \"absent\""));
}

// PEShapeCacheTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MissingKeys : public PEShapeCacheTest, public testing::WithParamInterface<std::string> {};

// Every key of a fixture is needed: without it the body is logged by name and skipped, the
// rest of the list loads, and the definition it would have replaced stays.
TEST_P(MissingKeys, SkipTheBodyWithALogLineNamingIt) {
  // Loads a good definition under the same name first. Its mass of 9 is how the end of the test
  // recognises that it was kept.
  load({{"broken", body({circleFixture(9, 9)})}});
  auto keys = fixtureKeys("CIRCLE", 1);
  keys["circle"] = "<dict><key>radius</key><real>2</real><key>position</key><string>{0,0}</string></dict>";
  const std::string& key = GetParam();
  // Most parameters are top-level keys that are simply erased. Radius and position sit inside the
  // circle's dict, where erase would not reach them, and the last two parameters keep their key
  // but give it a value that cannot be read.
  if (key == "radius" || key == "position") {
    keys["circle"] = key == "radius" ? "<dict><key>position</key><string>{0,0}</string></dict>"
                                     : "<dict><key>radius</key><real>2</real></dict>";
  } else if (key == "bad point") {
    keys["surface_velocity"] = "<string>{0;0}</string>";
  } else if (key == "mass as text") {
    keys["mass"] = "<string>heavy</string>";
  } else {
    keys.erase(key);
  }
  // The load still returns true although one body is skipped: a bad body is not a bad file. The
  // list also holds a good body, which must come through.
  ASSERT_TRUE(cache()->addBodysWithFile(
      write("broken.plist", bodyList({{"broken", body({dict(keys)})}, {"fine", body({circleFixture(1, 2)})}}))));
  EXPECT_TRUE(logs.contains("PEShapeCache: body \"broken\": fixture 0: ")) << key;
  EXPECT_NE(cache()->getBodyDef("fine"), nullptr);
  ASSERT_NE(cache()->getBodyDef("broken"), nullptr);
  EXPECT_FLOAT_EQ(cache()->getBodyDef("broken")->mass, 9);
}

INSTANTIATE_TEST_SUITE_P(Keys, MissingKeys,
                         testing::Values("mass", "elasticity", "friction", "surface_velocity", "layers", "group",
                                         "collision_type", "isSensor", "fixture_type", "circle", "radius", "position",
                                         "bad point", "mass as text"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // GoogleTest allows no spaces in a parameter's name, so "bad point"
                           // becomes bad_point.
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

// Two levels of failure. The four damaged bodies are dropped and logged by name while their file
// counts as loaded; a file that is absent, cut short or without a bodies entry makes the call
// return false.
TEST_F(PEShapeCacheTest, BodiesWithoutFixturesOrAnchorAndUnreadableFilesAreLogged) {
  ASSERT_TRUE(cache()->addBodysWithFile(
      write("bodies.plist", bodyList({{"no_anchor", "<dict><key>fixtures</key><array/></dict>"},
                                      {"no_fixtures", "<dict><key>anchorpoint</key><string>{0,0}</string></dict>"},
                                      {"not_a_dict", "<string>x</string>"},
                                      {"bad_polygon", body({[] {
                                         // An integer stands where the polygon's second point
                                         // should be, so one wrong entry is enough to reject the
                                         // whole body.
                                         auto keys = fixtureKeys("POLYGON", 1);
                                         keys["polygons"] =
                                             "<array><array><string>{1,2}</string><integer>3</integer></array></array>";
                                         return dict(keys);
                                       }()})}}))));
  for (const char* name : {"no_anchor", "no_fixtures", "not_a_dict", "bad_polygon"}) {
    EXPECT_EQ(cache()->getBodyDef(name), nullptr) << name;
    EXPECT_TRUE(logs.contains(std::string("body \"") + name + "\"")) << name;
  }
  EXPECT_FALSE(cache()->addBodysWithFile(dir.path() + "absent.plist"));
  EXPECT_FALSE(cache()->addBodysWithFile(write("junk.plist", "<plist><dict><key>bodies</key>")));
  EXPECT_FALSE(cache()->addBodysWithFile(write("empty.plist", "<plist><dict/></plist>")));
}

// Looks at what the new instance holds rather than comparing pointers, as it may be given the same
// address as the old one.
TEST_F(PEShapeCacheTest, DestroyingTheInstanceStartsAfresh) {
  load({{"a", body({circleFixture(1, 2)})}});
  PEShapeCache* before = cache();
  PEShapeCache::destroyInstance();
  EXPECT_EQ(cache()->getBodyDef("a"), nullptr);
  (void)before;
  load({{"a", body({circleFixture(1, 2)})}});
  EXPECT_TRUE(cache()->removeAllBodys());
  EXPECT_EQ(cache()->getBodyDef("a"), nullptr);
}

// Runs on the game's real list instead of generated text, so renaming or damaging a body there is
// caught here. Since a body's moment is that of its last fixture, the check above zero also shows
// that this fixture has a known type and a real size.
TEST_F(PEShapeCacheTest, TheGamesBodyListHoldsEveryBodyTheGameAsksFor) {
  engine::FileUtils::getInstance().addSearchPath(testing_support::resourcesDir(), true);
  ASSERT_TRUE(cache()->addBodysWithFile("game_res/physics/tavisu.plist"));
  for (const char* name : {"item", "gimmick_needle_0", "gimmick_needle_move", "enemy_0", "swing", "gimmick_blackhole",
                           "gimmick_gun", "gear_0", "gear_1", "gear_2"}) {
    engine::RefPtr<PhysicsBody> built = cache()->getPhysicsBodyByName(name);
    ASSERT_TRUE(built) << name;
    EXPECT_FALSE(built->getShapes().empty()) << name;
    EXPECT_GT(built->getMass(), 0) << name;
    EXPECT_GT(built->getMoment(), 0) << name;
  }
  // One skipped shape would not fail the checks in the loop if its body had others, so the log is
  // searched as well.
  EXPECT_FALSE(logs.contains("skipped"));
}

}  // namespace
