/*
 * Checks how a tiled map is turned into a StageMap of gimmicks, walls, outlines, areas and the
 * character's place. readMap builds a map from layer text and passes it to StageMap::read, so a
 * test can state its stage in a few strings. The rules for single ids are also called directly,
 * without a map. Gimmicks come out as property maps, which the tests read by key.
 */
#include <gtest/gtest.h>

#include "Game/StageMap.h"
#include "PlayFixture.h"
#include "base/Ref.h"
#include "tilemap/TMXTiledMap.h"

namespace {

using StageMapTest = PlayTest;

// Text that gives no map fails the expectation here and yields an empty StageMap, so the caller's
// own checks still run instead of meeting a null pointer.
StageMap readMap(const std::string& layers, const CoinFlags& collected = {}) {
  engine::RefPtr<engine::TMXTiledMap> map(engine::TMXTiledMap::createWithXML(stageTmx(layers), "game_res/tiled"));
  EXPECT_TRUE(map);
  return map ? StageMap::read(*map, collected) : StageMap();
}

std::string typeOf(const engine::ValueMap& map) { return engine::valueAt(map, "type").asString(); }

TEST_F(StageMapTest, TileIdsGiveNeedlesAndCoinsOthersNothing) {
  // Coins sit on every second id, ten to a row, with rows 40 ids apart. 1504 is 1126 + 9 * 40 +
  // 18, so nine full rows and the tenth coin of the next give 100. 1146 and 1506 fall just past
  // the tenth coin of their rows, and 1526 starts an eleventh row, so none of them is a coin.
  // Needle directions do not rise with the id: 198 is 3 and 200 is 1.
  struct Case {
    uint32_t gid;
    const char* type;
    const char* key;
    std::string value;
  } cases[] = {
      {194, "needle", "direction", "0"},
      {196, "needle", "direction", "2"},
      {198, "needle", "direction", "3"},
      {200, "needle", "direction", "1"},
      {195, "", "", ""},
      {197, "", "", ""},
      {199, "", "", ""},
      {1125, "", "", ""},
      {1126, "coin", "coinId", "1"},
      {1144, "coin", "coinId", "10"},
      {1145, "", "", ""},
      {1146, "", "", ""},
      {1166, "coin", "coinId", "11"},
      {1504, "coin", "coinId", "100"},
      {1506, "", "", ""},
      {1526, "", "", ""},
  };
  for (const Case& c : cases) {
    const engine::ValueMap properties = StageMap::propertiesOfTile(c.gid);
    EXPECT_EQ(typeOf(properties), c.type) << c.gid;
    // An empty key marks a tile that gives nothing; for it only the empty type is checked.
    if (*c.key) {
      EXPECT_EQ(engine::valueAt(properties, c.key).asString(), c.value) << c.gid;
    }
  }
}

TEST_F(StageMapTest, TilesArePlacedByColumnThenRowFromTheBottomAndCollectedCoinsAreLeftOut) {
  // Rows count from the top of 33, so row 32 lands at y 0 and row 5 at 27 * 32 = 864. Tile 1128 is
  // coin 2, flagged as collected, and drops out; coin 1 has a false flag and stays. It comes first
  // because column 1 precedes column 3, whatever the order of the layer text.
  const StageMap stage = readMap(tileLayerWith({{{3, 32}, 194}, {{3, 0}, 1128}, {{1, 5}, 1126}, {{2, 2}, 197}}),
                                 CoinFlags{{2, true}, {1, false}});
  ASSERT_EQ(stage.gimmicks.size(), 2u);
  EXPECT_EQ(engine::valueAt(stage.gimmicks[0], "coinId").asString(), "1");
  EXPECT_EQ(engine::valueAt(stage.gimmicks[0], "x").asInt(), 32);
  EXPECT_EQ(engine::valueAt(stage.gimmicks[0], "y").asInt(), (33 - 5 - 1) * 32);
  EXPECT_EQ(typeOf(stage.gimmicks[1]), "needle");
  EXPECT_EQ(engine::valueAt(stage.gimmicks[1], "y").asInt(), 0);
}

TEST_F(StageMapTest, ObjectGidsNameTheirKindAndEnemiesKeepTheirOwnType) {
  const std::pair<const char*, const char*> cases[] = {
      {"5", "blackHole"},
      {"10", "wind"},
      {"15", "wind"},
      {"53", "wind"},
      {"59", "wind"},
      {"262", "gear"},
      {"270", "gear"},
      {"280", "gear"},
      {"284", "cannon"},
      {"411", "pendulum"},
      {"517", "movingNeedle"},
      {"522", "movingNeedle"},
      {"578", "movingNeedle"},
      {"580", "movingNeedle"},
      {"1032", "enemy"},
      {"6", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StageMap::typeOfObjectGid(c.first), c.second) << c.first;

  // The gid of a cannon overrides the type written beside it, while an enemy gid keeps the written
  // type. Gid 7 names no kind, and its written type "needle" does not save it, so two gimmicks
  // remain.
  const StageMap stage =
      readMap(objectGroup("objectLayer", {R"(gid="284" type="flying" x="100" y="100" width="32" height="32"/>)",
                                          R"(gid="1032" type="flying" x="200" y="200" width="32" height="32"/>)",
                                          R"(gid="7" type="needle" x="0" y="0" width="32" height="32"/>)"}));
  ASSERT_EQ(stage.gimmicks.size(), 2u);
  EXPECT_EQ(typeOf(stage.gimmicks[0]), "cannon");
  EXPECT_EQ(typeOf(stage.gimmicks[1]), "flying");
}

// Writes one end of a motion: "before" is the start, "after" the destination, and `group` ties the
// two together. An empty gid leaves the attribute out altogether.
std::string half(const char* gid, const char* type, const char* group, const char* state, int x, int y) {
  std::string object = gid[0] ? std::string("gid=\"") + gid + "\" " : "";
  return object + "type=\"" + type + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\" width=\"32\" height=\"32\">\n   <properties><property name=\"group\" value=\"" + group +
         "\"/><property name=\"state\" value=\"" + state + "\"/></properties>";
}

TEST_F(StageMapTest, MovingHalvesPairByGroupInGroupOrderAndTheLaterBeforeWins) {
  const StageMap stage = readMap(objectGroup(
      "objectLayer",
      {half("1032", "moving", "9", "before", 10, 10), half("1032", "moving", "9", "after", 300, 20),
       half("517", "movingNeedle", "10", "before", 50, 50), half("517", "movingNeedle", "10", "before", 60, 60),
       half("517", "movingNeedle", "10", "after", 70, 70), half("", "movingRectangle", "lonely", "before", 0, 0),
       half("", "movingRectangle", "odd", "middle", 0, 0), half("", "movingRectangle", "odd", "after", 5, 5)}));
  // Only groups 9 and 10 are complete. "lonely" has no "after", and in "odd" the state "middle"
  // counts as neither end, which leaves its "after" without a start.
  ASSERT_EQ(stage.gimmicks.size(), 2u);
  // "10" sorts before "9" as text.
  EXPECT_EQ(typeOf(stage.gimmicks[0]), "movingNeedle");
  // Both "before" halves of group 10 are valid, at x 50 and x 60; the one read last gives the
  // start, and the "after" half adds only the destination.
  EXPECT_EQ(engine::valueAt(stage.gimmicks[0], "x").asInt(), 60);
  EXPECT_EQ(engine::valueAt(stage.gimmicks[0], "destinationX").asFloat(), 70);
  EXPECT_EQ(typeOf(stage.gimmicks[1]), "moving");
  EXPECT_EQ(engine::valueAt(stage.gimmicks[1], "destinationX").asFloat(), 300);
}

TEST_F(StageMapTest, AreasWallsOutlinesAndTheCharacterPlace) {
  const std::string polygon = R"(type="polygon" x="640" y="96"><polygon points="0,0 260,0 260,-32 0,-32"/>)";
  // The same polygon becomes a wall in objectLayer and an outline in surfaceLayer. A wind area
  // counts in objectLayer alone, and the decoration gives nothing.
  const StageMap stage =
      readMap(objectGroup("systemLayer", {R"(gid="1027" x="496" y="32" width="32" height="32"/>)"}) +
              objectGroup("objectLayer", {polygon, R"(type="windArea" x="0" y="0" width="960" height="160">
   <properties><property name="windImpulseX" type="float" value="2.5"/></properties>)",
                                          R"(type="movingTriggerArea" x="0" y="300" width="96" height="96">
   <properties><property name="group" value="b"/></properties>)",
                                          R"(type="decoration" x="0" y="0" width="9" height="9"/>)"}) +
              objectGroup("surfaceLayer", {polygon, R"(type="windArea" x="0" y="0" width="9" height="9"/>)"}));
  EXPECT_TRUE(stage.hasCharacterPlace);
  // The place lies 16 px left of the object's map x: 496 - 16 = 480.
  EXPECT_EQ(stage.characterX, 480);
  ASSERT_EQ(stage.walls.size(), 1u);
  // Map points count y downwards and vertices upwards, so the point 260,-32 turns into (260, 32).
  EXPECT_EQ(stage.walls[0].vertices[2], engine::Vec2(260, 32));
  EXPECT_EQ(stage.outlines.size(), 1u);
  ASSERT_EQ(stage.windAreas.size(), 1u);
  EXPECT_EQ(stage.windAreas[0].rect.size, engine::Size(960, 160));
  EXPECT_EQ(stage.windAreas[0].impulse, engine::Vec2(2.5f, 0));
  ASSERT_EQ(stage.triggerAreas.size(), 1u);
  EXPECT_EQ(stage.triggerAreas[0].group, "b");
  EXPECT_FALSE(stage.triggerAreas[0].fired);
  EXPECT_TRUE(stage.gimmicks.empty());

  // Without a character object the flag must be false, as the coordinates alone could not tell a
  // missing place from a real one.
  EXPECT_FALSE(readMap("").hasCharacterPlace);
}

}  // namespace
