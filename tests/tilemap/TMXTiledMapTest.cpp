/*
 * Feeds small TMX documents, built as strings, to TMXTiledMap and checks the layers, objects, tile
 * sets and log lines that come out. mapText wraps a body into a complete map, and objectLayer
 * wraps objects into the group that objectsOf looks up again once read has parsed the text. The
 * fixtures build on one another: the base captures the log, a derived one adds a temporary
 * resource folder for external tile sets, and a further one fills that folder with object
 * templates. Such files have to be written before read is called, because parsing the map is what
 * looks them up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "TmxTestData.h"
#include "base/FileUtils.h"
#include "base/Ref.h"
#include "tilemap/TMXMapParser.h"
#include "tilemap/TMXTiledMap.h"

using engine::TMXLayer;
using engine::TMXObjectGroup;
using engine::TMXTiledMap;
using engine::Value;
using engine::valueAt;
using engine::ValueMap;
using tmx_test::Packing;

namespace {

// A 4 x 3 map of 32-pixel tiles (96 pixels high) with one inline tile set of 100 tiles.
std::string mapText(const std::string& body, const std::string& tileSets = "") {
  // The inline set takes ids 1 to 100 and index 0 in getTileSets(). Sets passed in follow it, so
  // they start at index 1 and need a firstgid of 101 or more to keep the id ranges apart.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="4" height="3" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="inline" tilewidth="32" tileheight="32" tilecount="100" columns="10"/>
)" + tileSets +
         body + "</map>";
}

// The group name is fixed because objectsOf searches for exactly that name. The attributes go into
// the opening tag as they are, so callers pass finished text such as offsetx="5".
std::string objectLayer(const std::string& objects, const std::string& attributes = "") {
  return "<objectgroup name=\"objects\" " + attributes + ">" + objects + "</objectgroup>";
}

class TMXTiledMapTest : public testing::Test {
 protected:
  // Empties the shared autorelease pool so that objects made by one test do not pile up into the
  // next. Map and layer pointers are therefore good for one test only, and a fixture that
  // overrides this has to call it as well.
  void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

  // The directory is where external tile sets and templates are looked for. ExternalTileSets
  // creates the same relative path below its search path, so the two have to change together.
  TMXTiledMap* read(const std::string& text, const engine::TMXLimits& limits = engine::TMXLimits()) {
    return TMXTiledMap::createWithXML(text, "game_res/tiled", limits);
  }

  // The objects of the group "objects".
  const engine::ValueVector& objectsOf(TMXTiledMap* map) {
    // A null map or an absent group yields this empty list, so a size assertion reports the
    // failure before anything is indexed. It is static because the function returns a reference
    // that must outlive the call.
    static const engine::ValueVector none;
    TMXObjectGroup* group = map ? map->getObjectGroup("objects") : nullptr;
    return group ? group->getObjects() : none;
  }

  // GoogleTest builds a new fixture for each test, so a capture starts empty and holds the lines
  // of one test.
  testing_support::LogCapture logs;
};

// Writes the same twelve ids into one map five times, once per encoding, and holds each resulting
// layer to the same expectations.
TEST_F(TMXTiledMapTest, EveryLayerEncodingGivesTheSameIdsWithFlagsMasked) {
  // Ids run row by row, so the tile at column x, row y has index x + 4 * y. Index 4 is column 0,
  // row 1: 0x80000004 reads back there as id 4 plus the horizontal flip flag. The other marked ids
  // use the next three high bits, and 0x1000000A at index 10 must come back as plain 10.
  const std::vector<uint32_t> gids = {1, 0, 2, 3, 0x80000004u, 5, 0x40000006u, 7, 8, 0x20000009u, 0x1000000Au, 11};
  std::string csv;
  // Flagged ids are written as unsigned decimals, for example 2147483652 for 0x80000004, so the
  // text parsers must accept values beyond the signed 32-bit range.
  for (size_t i = 0; i < gids.size(); ++i) csv += (i ? "," : "") + std::to_string(gids[i]);
  std::string xmlTiles;
  for (uint32_t gid : gids) xmlTiles += "<tile gid=\"" + std::to_string(gid) + "\"/>";
  // Only the csv layer states its width and height. The other four leave them out and must still
  // report 4 x 3, the size of the map.
  TMXTiledMap* map = read(mapText("<layer name=\"csv\" width=\"4\" height=\"3\"><data encoding=\"csv\">" + csv +
                                  "</data></layer>"
                                  "<layer name=\"zlib\"><data encoding=\"base64\" compression=\"zlib\">" +
                                  tmx_test::packedLayer(gids, Packing::kZlib) +
                                  "</data></layer>"
                                  "<layer name=\"gzip\"><data encoding=\"base64\" compression=\"gzip\">" +
                                  tmx_test::packedLayer(gids, Packing::kGzip) +
                                  "</data></layer>"
                                  "<layer name=\"base64\"><data encoding=\"base64\">" +
                                  tmx_test::packedLayer(gids, Packing::kRaw) +
                                  "</data></layer>"
                                  "<layer name=\"xml\"><data>" +
                                  xmlTiles + "</data></layer>"));
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->getLayers().size(), 5u);
  for (const auto& layer : map->getLayers()) {
    SCOPED_TRACE(layer->getLayerName());
    EXPECT_EQ(layer->getLayerSize(), engine::Size(4, 3));
    EXPECT_EQ(layer->getTileGIDAt(0, 0), 1u);
    EXPECT_EQ(layer->getTileGIDAt(1, 0), 0u);
    EXPECT_EQ(layer->getTileGIDAt(0, 1), 4u);
    EXPECT_EQ(layer->getTileFlagsAt(0, 1), TMXLayer::kFlippedHorizontally);
    EXPECT_EQ(layer->getTileGIDAt(2, 1), 6u);
    EXPECT_EQ(layer->getTileGIDAt(1, 2), 9u);
    EXPECT_EQ(layer->getTileGIDAt(2, 2), 10u);
    EXPECT_EQ(layer->getTileGIDAt(engine::Vec2(3, 2)), 11u);
    // Column 4 and row -1 lie just outside the layer. They read as 0, the same answer an empty
    // tile gives, so callers cannot tell the two apart by id.
    EXPECT_EQ(layer->getTileGIDAt(4, 0), 0u);
    EXPECT_EQ(layer->getTileGIDAt(0, -1), 0u);
  }
}

// One object as TMX text together with the rectangle expected for it. The input uses TMX
// coordinates with y pointing down, while the expected numbers have y pointing up from the bottom
// of the map.
struct PlacementCase {
  const char* label;
  std::string object;
  std::string groupAttributes;
  float x, y, width, height;
};

class ObjectPlacement : public TMXTiledMapTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(ObjectPlacement, ReportsTheBottomLeftCornerWithYUp) {
  const PlacementCase& c = GetParam();
  TMXTiledMap* map = read(mapText(objectLayer(c.object, c.groupAttributes)));
  // This has to be fatal, since the next line indexes the first object. It also covers a map that
  // failed to load, because objectsOf then returns an empty list.
  ASSERT_EQ(objectsOf(map).size(), 1u);
  const ValueMap& object = objectsOf(map)[0].asValueMap();
  EXPECT_FLOAT_EQ(valueAt(object, "x").asFloat(), c.x);
  EXPECT_FLOAT_EQ(valueAt(object, "y").asFloat(), c.y);
  EXPECT_FLOAT_EQ(valueAt(object, "width").asFloat(), c.width);
  EXPECT_FLOAT_EQ(valueAt(object, "height").asFloat(), c.height);
}

// The polygon has no height of its own, so its y is 96 - 40 = 56. The layer offset is added before
// the flip: x is 10 + 5 = 15, and y is 96 - (20 + 6) - 40 = 30.
INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectPlacement,
    testing::Values(
        // Tiled gives a rectangle's top edge; 96 - 20 - 40.
        PlacementCase{"rectangle", R"(<object id="1" x="10" y="20" width="30" height="40"/>)", "", 10, 36, 30, 40},
        // A tile object's y is its bottom edge.
        PlacementCase{"tile object", R"(<object id="1" gid="5" x="32" y="64" width="32" height="32"/>)", "", 32, 32, 32,
                      32},
        PlacementCase{"polygon", R"(<object id="1" x="8" y="40"><polygon points="0,0 32,0 0,16"/></object>)", "", 8, 56,
                      0, 0},
        PlacementCase{"layer offset", R"(<object id="1" x="10" y="20" width="30" height="40"/>)",
                      R"(offsetx="5" offsety="6")", 15, 30, 30, 40}),
    [](const testing::TestParamInfo<PlacementCase>& info) {
      // GoogleTest does not accept spaces in parameter names, so "tile object" becomes
      // "tile_object". Labels must stay distinct after this change, because test names within a
      // suite have to be unique.
      std::string name = info.param.label;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST_F(TMXTiledMapTest, ObjectsCarryTheirAttributesShapesAndPoints) {
  // Each object shows a different form: a polygon, a "class" attribute in place of "type", a tile
  // id with a flip flag, a polyline and an ellipse. The order matters, as the checks below address
  // them by index.
  TMXTiledMap* map = read(mapText(objectLayer(R"(
    <object id="3" name="wall" type="polygon" x="0" y="32"><polygon points="0,0 64,0.5 64,-32"/></object>
    <object id="4" class="windArea" x="0" y="0" width="64" height="32" rotation="15"/>
    <object id="5" gid="2147483653" x="0" y="32"/>
    <object id="6" x="1" y="2"><polyline points="0,0 5,5"/></object>
    <object id="7" x="1" y="2"><ellipse/></object>)")));
  const auto& objects = objectsOf(map);
  ASSERT_EQ(objects.size(), 5u);
  const ValueMap& wall = objects[0].asValueMap();
  EXPECT_EQ(valueAt(wall, "id").asInt(), 3);
  EXPECT_EQ(valueAt(wall, "name").asString(), "wall");
  EXPECT_EQ(valueAt(wall, "type").asString(), "polygon");
  const auto& points = valueAt(wall, "points").asValueVector();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(valueAt(points[1].asValueMap(), "x").asInt(), 64);
  EXPECT_FLOAT_EQ(valueAt(points[1].asValueMap(), "y").asFloat(), 0.5f);
  EXPECT_EQ(valueAt(points[2].asValueMap(), "y").asInt(), -32);  // y down, relative to the object
  // The source says "class" here, yet the value is found under "type", so readers of the object
  // need just one key for both spellings.
  EXPECT_EQ(valueAt(objects[1].asValueMap(), "type").asString(), "windArea");
  EXPECT_FLOAT_EQ(valueAt(objects[1].asValueMap(), "rotation").asFloat(), 15);
  // 2147483653 is 0x80000005. With the flip bit masked off, 5 remains.
  EXPECT_EQ(valueAt(objects[2].asValueMap(), "gid").asString(), "5");
  EXPECT_EQ(valueAt(objects[3].asValueMap(), "polylinePoints").asValueVector().size(), 2u);
  EXPECT_TRUE(valueAt(objects[4].asValueMap(), "ellipse").asBool());
}

TEST_F(TMXTiledMapTest, CustomPropertiesKeepTheirTypesAndNeverMoveTheObject) {
  // The last three properties are the awkward ones: "broken" declares an int but holds a word, "x"
  // has the name of a placement value, and "type" has the name of an attribute this object does
  // not set.
  TMXTiledMap* map = read(mapText(objectLayer(R"(
    <object id="1" x="10" y="20" width="30" height="40">
     <properties>
      <property name="group" value="A"/>
      <property name="duration" type="float" value="2.5"/>
      <property name="count" type="int" value="-7"/>
      <property name="loop" type="bool" value="true"/>
      <property name="tint" type="color" value="#ff112233"/>
      <property name="picture" type="file" value="a.png"/>
      <property name="target" type="object" value="12"/>
      <property name="note">two
lines</property>
      <property name="range" type="class" propertytype="Range">
       <properties><property name="low" type="int" value="1"/><property name="high" type="int" value="9"/></properties>
      </property>
      <property name="broken" type="int" value="abc"/>
      <property name="x" type="int" value="999"/>
      <property name="type" value="moving"/>
     </properties>
    </object>)")));
  ASSERT_EQ(objectsOf(map).size(), 1u);
  const ValueMap& o = objectsOf(map)[0].asValueMap();
  EXPECT_EQ(valueAt(o, "group").asString(), "A");
  // The stored type is checked apart from the value, so a number that was merely kept as text
  // would not pass.
  EXPECT_EQ(valueAt(o, "duration").getType(), Value::Type::kFloat);
  EXPECT_FLOAT_EQ(valueAt(o, "duration").asFloat(), 2.5f);
  EXPECT_EQ(valueAt(o, "count").getType(), Value::Type::kInt);
  EXPECT_EQ(valueAt(o, "count").asInt(), -7);
  EXPECT_EQ(valueAt(o, "loop").getType(), Value::Type::kBool);
  EXPECT_TRUE(valueAt(o, "loop").asBool());
  EXPECT_EQ(valueAt(o, "tint").asString(), "#ff112233");
  EXPECT_EQ(valueAt(o, "picture").asString(), "a.png");
  EXPECT_EQ(valueAt(o, "target").asInt(), 12);
  EXPECT_EQ(valueAt(o, "note").asString(), "two\nlines");
  // A property of class type becomes a nested map, with its members stored under their own names.
  EXPECT_EQ(valueAt(valueAt(o, "range").asValueMap(), "high").asInt(), 9);
  // A value that does not fit its declared type is kept as text and logged, not dropped or turned
  // into 0.
  EXPECT_EQ(valueAt(o, "broken").asString(), "abc");
  EXPECT_TRUE(logs.contains("\"broken\""));
  // The object's own position beats the property of the same name: x stays 10 and does not become
  // 999.
  EXPECT_FLOAT_EQ(valueAt(o, "x").asFloat(), 10);
  EXPECT_EQ(valueAt(o, "type").asString(), "moving");  // the attribute left it empty
}

TEST_F(TMXTiledMapTest, DamagedObjectsAreLoggedByNameAndLeftOut) {
  // One sound object is followed by five that must go: two polygon points where three are needed,
  // gid 500 beyond the inline set's 1 to 100, a coordinate that is no number, a position of nan,
  // and a polyline with a single point.
  TMXTiledMap* map = read(mapText(objectLayer(R"(
    <object id="1" name="keep" x="0" y="0" width="32" height="32"/>
    <object id="2" name="thin" x="0" y="0"><polygon points="0,0 10,10"/></object>
    <object id="3" name="stranger" gid="500" x="0" y="32"/>
    <object id="4" name="garbled" x="0" y="0"><polygon points="0,0 10,x 5,5"/></object>
    <object id="5" name="nowhere" x="nan" y="0"/>
    <object id="6" name="line" x="0" y="0"><polyline points="3,3"/></object>)")));
  ASSERT_EQ(objectsOf(map).size(), 1u);
  EXPECT_EQ(valueAt(objectsOf(map)[0].asValueMap(), "name").asString(), "keep");
  // The first two entries pin the complete reason, so rewording those messages means changing them
  // here. The other three just require that the object is named by id and name.
  for (const char* fragment : {"object 2 \"thin\" in \"objects\": polygon with fewer than 3 points, skipped",
                               "object 3 \"stranger\" in \"objects\": gid 500 is in no tile set, skipped",
                               "object 4 \"garbled\"", "object 5 \"nowhere\"", "object 6 \"line\""}) {
    EXPECT_TRUE(logs.contains(fragment)) << fragment;
  }
}

TEST_F(TMXTiledMapTest, TilesWithUnknownIdsAreLeftEmpty) {
  // The inline set ends at 100, so 100 is kept and 101 is the first id to be emptied. 2147483748
  // is 0x80000000 + 100 and survives because its flag is masked before the range is checked.
  TMXTiledMap* map =
      read(mapText(R"(<layer name="tiles"><data encoding="csv">1,101,0,100,0,0,0,0,0,0,0,2147483748</data></layer>)"));
  TMXLayer* layer = map ? map->getLayer("tiles") : nullptr;
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getTileGIDAt(0, 0), 1u);
  EXPECT_EQ(layer->getTileGIDAt(1, 0), 0u);
  EXPECT_EQ(layer->getTileGIDAt(3, 0), 100u);
  EXPECT_EQ(layer->getTileGIDAt(3, 2), 100u);  // flipped 100
  // The count is 1 because only the 101 fails. Had the flagged 100 been compared with its flag
  // still set, it would be counted too.
  EXPECT_TRUE(logs.contains("layer \"tiles\": 1 tiles with ids no tile set holds (first 101 at column 1, row 0)"));
}

TEST_F(TMXTiledMapTest, DamagedLayersAreLeftOutAndTheRestLoads) {
  // Three layers fail in different ways: text that is not base64, two ids where twelve are needed,
  // and data split into chunks. The good layer and the object group come after them to show that
  // loading carries on past a failure.
  TMXTiledMap* map = read(mapText(
      R"(<layer name="bad"><data encoding="base64" compression="zlib">!!!!</data></layer>
         <layer name="short"><data encoding="csv">1,2</data></layer>
         <layer name="endless"><data encoding="csv"><chunk x="0" y="0" width="4" height="3">1</chunk></data></layer>
         <layer name="good"><data encoding="csv">1,1,1,1,1,1,1,1,1,1,1,1</data></layer>)" +
      objectLayer(R"(<object id="1" x="0" y="0"/>)")));
  ASSERT_NE(map, nullptr);
  // A failed layer is absent from the list altogether, not present with empty tiles.
  ASSERT_EQ(map->getLayers().size(), 1u);
  EXPECT_NE(map->getLayer("good"), nullptr);
  EXPECT_EQ(objectsOf(map).size(), 1u);
  EXPECT_TRUE(logs.contains("layer \"bad\": bad base64 data, skipped"));
  EXPECT_TRUE(logs.contains("layer \"short\""));
  EXPECT_TRUE(logs.contains("layer \"endless\""));
}

TEST_F(TMXTiledMapTest, LimitsBoundTileDataAndObjects) {
  engine::TMXLimits limits;
  // At four bytes per id this allows 48 bytes for the whole map. The first layer uses them up, so
  // the second is dropped although it would fit by itself. The budget counts CSV data as well,
  // even though nothing is decompressed there.
  limits.maxDecompressedBytes = 12 * 4;  // one 4 x 3 layer
  limits.maxObjects = 2;
  // Starts at the data element but closes the layer, so each use puts its own opening tag with a
  // name in front.
  const std::string layer = R"(<data encoding="csv">1,1,1,1,1,1,1,1,1,1,1,1</data></layer>)";
  TMXTiledMap* map = read(mapText("<layer name=\"first\">" + layer + "<layer name=\"second\">" + layer +
                                  objectLayer(R"(<object id="1"/><object id="2"/><object id="3"/>)")),
                          limits);
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map->getLayer("first"), nullptr);
  EXPECT_EQ(map->getLayer("second"), nullptr);
  // The third object exceeds maxObjects and is left out, while the first two stay.
  EXPECT_EQ(objectsOf(map).size(), 2u);
}

TEST_F(TMXTiledMapTest, GroupLayersAreFlattenedWithTheirOffsets) {
  // The object group sits two levels deep and is still found by its plain name. Offsets of the
  // enclosing groups add up: x is 1 + 3 = 4 and y is 96 - 2 - 4 - 2 = 88.
  TMXTiledMap* map =
      read(mapText(R"(
    <group name="outer" offsety="4"><group name="inner" offsetx="3">)" +
                   objectLayer(R"(<object id="1" x="1" y="2" width="2" height="2"/>)") + R"(</group></group>)"));
  ASSERT_EQ(objectsOf(map).size(), 1u);
  const ValueMap& o = objectsOf(map)[0].asValueMap();
  EXPECT_FLOAT_EQ(valueAt(o, "x").asFloat(), 4);
  EXPECT_FLOAT_EQ(valueAt(o, "y").asFloat(), 96 - 2 - 4 - 2);
}

// A document that must be refused as a whole, with a piece of the log line that gives the reason.
struct UnreadableCase {
  const char* label;
  std::string text;
  const char* logFragment;
};

class UnreadableMaps : public TMXTiledMapTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableMaps, GiveNoMapAndALogLine) {
  engine::TMXLimits limits;
  // A low bound lets the oversized case get by with about 5000 characters. The other documents are
  // far shorter, so they fail for their own reasons.
  limits.maxDocumentBytes = 4096;
  EXPECT_EQ(read(GetParam().text, limits), nullptr);
  EXPECT_TRUE(logs.contains(GetParam().logFragment)) << GetParam().label;
}

// The first two cases fail as XML, the third has the wrong root element, and the rest are refused
// for their dimensions or length. The huge map declares 10,000,000,000 tiles, a product that does
// not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Documents, UnreadableMaps,
    testing::Values(
        UnreadableCase{"not XML", "<map width=\"4\"", "TMX: malformed document"},
        UnreadableCase{"empty", "", "TMX: malformed document"},
        UnreadableCase{"not a map", "<tileset/>", "no map element"},
        UnreadableCase{"no size", "<map tilewidth=\"32\" tileheight=\"32\"/>", "map size"},
        UnreadableCase{"negative size", "<map width=\"-4\" height=\"3\" tilewidth=\"32\" tileheight=\"32\"/>",
                       "map size"},
        UnreadableCase{"zero tile size", "<map width=\"4\" height=\"3\" tilewidth=\"0\" tileheight=\"32\"/>",
                       "map size"},
        UnreadableCase{"huge map", "<map width=\"100000\" height=\"100000\" tilewidth=\"32\" tileheight=\"32\"/>",
                       "larger than 1048576 tiles"},
        UnreadableCase{"huge document", "<map>" + std::string(5000, ' ') + "</map>", "larger than 4096 bytes"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) {
      std::string name = info.param.label;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// External tile sets live under game_res/tiled in a resource folder of their own.
class ExternalTileSets : public TMXTiledMapTest {
 protected:
  // FileUtils is a shared instance, so the search paths are saved before the temporary folder is
  // added.
  void SetUp() override {
    previousPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    std::filesystem::create_directories(dir_.path() + "res/game_res/tiled");
    engine::FileUtils::getInstance().addSearchPath(dir_.path() + "res", true);
  }
  // Runs before dir_ is destroyed, so the search paths stop naming the temporary folder before
  // that folder is removed.
  void TearDown() override {
    engine::FileUtils::getInstance().setSearchPaths(previousPaths_);
    TMXTiledMapTest::TearDown();
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before a test calls read.
  void writeTileSet(const std::string& name, const std::string& text) {
    std::ofstream(dir_.path() + "res/game_res/tiled/" + name) << text;
  }

  testing_support::TempWritableDir dir_;
  std::vector<std::string> previousPaths_;
};

TEST_F(ExternalTileSets, AreReadFromTheResourceDirectory) {
  // No tile count is given, so it has to come from the image: tiles repeat every 32 + 2 = 34
  // pixels, giving 10 columns and 2 rows. With firstgid 101 the set covers 101 to 120, and tile 4
  // is gid 105.
  writeTileSet("gimmick.tsx", R"(<tileset name="gimmick" tilewidth="32" tileheight="32" spacing="2" margin="1">
    <image source="gimmick.png" width="340" height="68"/>
    <tile id="4"><properties><property name="kind" value="needle"/></properties></tile></tileset>)");
  TMXTiledMap* map =
      read(mapText(objectLayer(R"(<object id="1" gid="105" x="0" y="32"/><object id="2" gid="121" x="0" y="32"/>)"),
                   R"(<tileset firstgid="101" source="gimmick.tsx"/>)"));
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->getTileSets().size(), 2u);
  const engine::TMXTileSet& set = map->getTileSets()[1];
  EXPECT_EQ(set.name, "gimmick");
  EXPECT_EQ(set.tileCount, 20u);  // (340 - 2 + 2) / 34 columns, (68 - 2 + 2) / 34 rows
  EXPECT_EQ(valueAt(map->getPropertiesForGID(105), "kind").asString(), "needle");
  ASSERT_EQ(objectsOf(map).size(), 1u);  // 121 lies past the set's 20 tiles
  EXPECT_TRUE(logs.contains("gid 121 is in no tile set"));
}

TEST_F(ExternalTileSets, NamesThatClimbOutAreReducedToTheFileName) {
  writeTileSet("walls.tsx", R"(<tileset name="walls" tilewidth="32" tileheight="32" tilecount="4"/>)");
  // The file exists only directly in the resource folder, so finding the set shows that the
  // leading folders were dropped.
  TMXTiledMap* map = read(mapText("", R"(<tileset firstgid="101" source="../../secret/walls.tsx"/>)"));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getTileSets()[1].name, "walls");
  // An absolute path and a backslash path are cut down to the file name, while a plain subfolder
  // is kept. "..x" is an ordinary folder name, so the rule has to compare whole path components,
  // not just leading dots.
  EXPECT_EQ(engine::tileSetResourceName("/etc/walls.tsx"), "walls.tsx");
  EXPECT_EQ(engine::tileSetResourceName("..\\walls.tsx"), "walls.tsx");
  EXPECT_EQ(engine::tileSetResourceName("sets/walls.tsx"), "sets/walls.tsx");
  EXPECT_EQ(engine::tileSetResourceName("sets/..x/walls.tsx"), "sets/..x/walls.tsx");
}

TEST_F(ExternalTileSets, AMissingSetIsLoggedAndKeepsItsRange) {
  TMXTiledMap* map =
      read(mapText(R"(<layer name="tiles"><data encoding="csv">1,150,300,0,0,0,0,0,0,0,0,0</data></layer>)",
                   R"(<tileset firstgid="101" source="absent.tsx"/><tileset firstgid="201" source="absent2.tsx"/>)"));
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(logs.contains("tile set \"absent.tsx\" not found in \"game_res/tiled\""));
  // Without the files the sizes of the sets are unknown, so 150 and 300 cannot be called wrong.
  // They are kept, where an id outside a known set would be emptied.
  EXPECT_EQ(map->getLayer("tiles")->getTileGIDAt(1, 0), 150u);
  EXPECT_EQ(map->getLayer("tiles")->getTileGIDAt(2, 0), 300u);
}

// A collection of images whose tile 1 was removed: "tilecount" says 2, the ids go up to 2.
TEST_F(ExternalTileSets, ImageCollectionsReachTheirHighestListedId) {
  writeTileSet("pictures.tsx", R"(<tileset name="pictures" tilewidth="128" tileheight="128" tilecount="2" columns="0">
    <grid orientation="orthogonal" width="1" height="1"/>
    <tile id="0"><image source="a.png" width="128" height="128"/></tile>
    <tile id="2"><properties><property name="kind" value="gear"/></properties><image source="c.png" width="96" height="96"/></tile>
   </tileset>)");
  TMXTiledMap* map =
      read(mapText(objectLayer(R"(<object id="1" gid="103" x="0" y="96" width="96" height="96"/>)") +
                       R"(<layer name="tiles"><data encoding="csv">101,103,0,0,0,0,0,0,0,0,0,0</data></layer>)",
                   R"(<tileset firstgid="101" source="pictures.tsx"/>)"));
  ASSERT_NE(map, nullptr);
  // The highest listed id is 2, which makes the count 2 + 1 = 3 and the range 101 to 103. Going by
  // "tilecount" would end the set at 102 and lose both uses of 103 below.
  EXPECT_EQ(map->getTileSets()[1].tileCount, 3u);
  ASSERT_EQ(objectsOf(map).size(), 1u);
  EXPECT_EQ(valueAt(objectsOf(map)[0].asValueMap(), "gid").asInt(), 103);
  EXPECT_EQ(map->getLayer("tiles")->getTileGIDAt(1, 0), 103u);
  EXPECT_EQ(valueAt(map->getPropertiesForGID(103), "kind").asString(), "gear");
  // This fragment occurs in the message for objects as well as in the one for layers, so it rules
  // out both.
  EXPECT_FALSE(logs.contains("no tile set"));
}

// Templates live beside the tile sets; the object's own attributes and properties win.
class ObjectTemplates : public ExternalTileSets {
 protected:
  // The base call comes first because it creates the folder the files are written to.
  void SetUp() override {
    ExternalTileSets::SetUp();
    writeTileSet("gimmick.tsx",
                 R"(<tileset name="gimmick" tilewidth="32" tileheight="32" tilecount="10" columns="10"/>)");
    // The template numbers its tiles from its own firstgid of 1, so gid 4 means tile 3 of
    // gimmick.tsx. In a map that holds the same set from 101, that tile is 101 + 3 = 104.
    writeTileSet("needle.tx", R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="gimmick.tsx"/>
 <object name="needle" type="needle" gid="4" width="32" height="32">
  <properties><property name="mass" type="float" value="50"/><property name="kind" value="spike"/></properties>
 </object>
</template>)");
    writeTileSet(
        "wall.tx",
        R"(<template><object type="wall" width="64" height="32"><polygon points="0,0 64,0 64,32"/></object></template>)");
  }

  // Loads a map with a single object and returns a copy of its values. The checks are not fatal
  // because GoogleTest's ASSERT macros need a void function, hence the test for an empty list
  // before indexing.
  ValueMap only(const std::string& objects) {
    TMXTiledMap* map = read(mapText(objectLayer(objects), R"(<tileset firstgid="101" source="gimmick.tsx"/>)"));
    EXPECT_NE(map, nullptr);
    EXPECT_EQ(objectsOf(map).size(), 1u);
    return objectsOf(map).empty() ? ValueMap() : objectsOf(map)[0].asValueMap();
  }
};

TEST_F(ObjectTemplates, GiveWhatTheObjectLeavesOut) {
  const ValueMap needle = only(R"(<object id="7" template="needle.tx" x="64" y="96"/>)");
  EXPECT_EQ(valueAt(needle, "id").asInt(), 7);
  EXPECT_EQ(valueAt(needle, "type").asString(), "needle");
  EXPECT_EQ(valueAt(needle, "gid").asInt(), 104);  // tile 3 of the map's set
  EXPECT_FLOAT_EQ(valueAt(needle, "width").asFloat(), 32);
  EXPECT_FLOAT_EQ(valueAt(needle, "x").asFloat(), 64);
  EXPECT_FLOAT_EQ(valueAt(needle, "y").asFloat(), 0);  // 96 high map, tile object's y is its bottom
  EXPECT_FLOAT_EQ(valueAt(needle, "mass").asFloat(), 50);

  // A template passes on its shape too: the object has no polygon of its own but ends up with the
  // template's three points.
  const ValueMap wall = only(R"(<object id="8" template="wall.tx" x="0" y="0"/>)");
  EXPECT_EQ(valueAt(wall, "points").asValueVector().size(), 3u);
}

TEST_F(ObjectTemplates, TheObjectsOwnAttributesAndPropertiesWin) {
  const ValueMap needle =
      only(R"(<object id="7" template="needle.tx" type="coin" gid="2147483654" x="64" y="96" width="64">
    <properties><property name="mass" type="float" value="80"/></properties></object>)");
  // Merging goes value by value. Type, gid, width and mass come from the object, while height and
  // kind, which it does not set, still come from the template.
  EXPECT_EQ(valueAt(needle, "type").asString(), "coin");
  EXPECT_EQ(valueAt(needle, "gid").asInt(), 6);  // the object's own gid, flag masked, is the map's
  EXPECT_FLOAT_EQ(valueAt(needle, "width").asFloat(), 64);
  EXPECT_FLOAT_EQ(valueAt(needle, "height").asFloat(), 32);
  EXPECT_FLOAT_EQ(valueAt(needle, "mass").asFloat(), 80);
  EXPECT_EQ(valueAt(needle, "kind").asString(), "spike");
}

TEST_F(ObjectTemplates, UnreadableTemplatesLeaveTheObjectOutWithAReason) {
  writeTileSet("broken.tx", "<template><object");
  // This template is well-formed, but the map has no set called elsewhere.tsx, so its gid cannot
  // be translated into the map's numbering.
  writeTileSet("foreign.tx", R"(<template><tileset firstgid="1" source="elsewhere.tsx"/><object gid="1"/></template>)");
  // The last entry reduces to needle.tx, which SetUp has written, so what is checked there is the
  // note about the changed name.
  const struct {
    const char* source;
    const char* log;
  } cases[] = {
      {"absent.tx", "template \"absent.tx\" not found in \"game_res/tiled\""},
      {"broken.tx", "template \"broken.tx\" is not a readable template"},
      {"foreign.tx", "uses a tile set \"elsewhere.tsx\" the map does not hold"},
      {"../../etc/needle.tx", "template \"../../etc/needle.tx\" is looked up as \"needle.tx\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // A capture per case keeps a line logged for an earlier template from satisfying a later
    // check.
    testing_support::LogCapture log;
    TMXTiledMap* map =
        read(mapText(objectLayer(std::string(R"(<object id="3" x="0" y="32" template=")") + c.source + "\"/>"),
                     R"(<tileset firstgid="101" source="gimmick.tsx"/>)"));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(log.contains(c.log));
  }
}

}  // namespace
