/*
 * Compiles small Tiled maps written as text and checks the result or the reported errors. MapText
 * holds the parts of a valid map and text() joins them in a fixed line layout; compile() passes
 * that text to StageMapCompiler. One test checks the counts and the rewritten tile-set path of a
 * good map. The other changes a single aspect per case and expects an error with a certain text on
 * a certain line, so a line added to text() shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "StageMapCompiler.h"
#include "TestSupport.h"

using masterdata::CompiledMap;
using masterdata::Diagnostics;
using masterdata::StageMapCompiler;

namespace {

std::string tileSetSource() { return testing_support::resourcesDir() + "/game_res/tiled/tavisu.tsx"; }

// A 30 x 33 map: CSV tile rows (all empty unless given) and the objects of "objectLayer".
struct MapText {
  std::string objects = R"(<object id="1" gid="1032" type="flying" x="512" y="400" width="32" height="32"/>)";
  std::string tileRows;  // the first rows of the tile layer, each "a,b,...," with 30 ids
  std::string mapAttributes = R"(orientation="orthogonal" width="30" height="33" tilewidth="32" tileheight="32")";
  std::string tileSet = "<tileset firstgid=\"1\" source=\"" + tileSetSource() + "\"/>";
  std::string data = "csv";

  std::string text() const {
    std::string rows = tileRows;
    // Each newline counts as one row, and the loop fills up to 33, which keeps the later lines at
    // their numbers. The short-layer case uses this: nine bare newlines count as nine rows, so
    // only 24 x 30 = 720 of the 990 ids are written.
    int given = static_cast<int>(std::count(tileRows.begin(), tileRows.end(), '\n'));
    for (int r = given; r < 33; ++r) {
      // The very last id has no comma behind it, while the other row ends need one, because the
      // ids form one list across the lines.
      for (int c = 0; c < 30; ++c) rows += (r == 32 && c == 29) ? "0" : "0,";
      rows += "\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" " + mapAttributes + ">\n" + tileSet +
           "\n<layer id=\"1\" name=\"tileLayer\" width=\"30\" height=\"33\">\n<data encoding=\"" + data + "\">\n" +
           rows +
           "</data>\n</layer>\n"
           "<objectgroup id=\"2\" name=\"systemLayer\">\n"
           "<object id=\"90\" gid=\"1027\" x=\"496\" y=\"64\" width=\"32\" height=\"32\"/>\n</objectgroup>\n"
           "<objectgroup id=\"3\" name=\"objectLayer\">\n" +
           objects + "\n</objectgroup>\n</map>\n";
  }
};

// A tile row with the given ids in its first columns.
std::string tileRow(const std::vector<int>& ids) {
  // Pads with 0, the empty tile, to 30 columns; ids beyond the 30th would be dropped. The row ends
  // in a comma, so it can be a first row of the layer but not its last.
  std::string row;
  for (int c = 0; c < 30; ++c) row += std::to_string(c < static_cast<int>(ids.size()) ? ids[c] : 0) + ",";
  return row + "\n";
}

// The compiler gets the same resources folder that tileSetSource() builds on, so the default tile
// set lies inside it. The cases with a tile set elsewhere or a missing one replace the source.
bool compile(const MapText& map, Diagnostics& diagnostics, CompiledMap* out) {
  return StageMapCompiler(testing_support::resourcesDir())
      .compileText(map.text(), "/work/content/stages/test.tmx", diagnostics, out);
}

TEST(StageMapCompilerTest, CountsWhatTheGameBuildsAndPointsTheTileSetIntoItsFolder) {
  MapText map;
  map.objects = R"(
<object id="1" gid="1032" type="flying" x="512" y="400" width="32" height="32"/>
<object id="2" gid="1032" class="flying" x="700" y="400" width="32" height="32"/>
<object id="3" gid="1032" x="300" y="400" width="32" height="32"/>
<object id="4" gid="5" type="flying" x="300" y="700" width="32" height="32"/>
<object id="5" gid="1032" type="moving" x="100" y="500" width="32" height="32">
 <properties><property name="group" value="a"/><property name="state" value="before"/></properties></object>
<object id="6" gid="1032" type="moving" x="800" y="500" width="32" height="32">
 <properties><property name="group" value="a"/><property name="state" value="after"/></properties></object>
<object id="7" gid="517" x="100" y="800" width="32" height="32">
 <properties><property name="group" value="n"/><property name="state" value="before"/></properties></object>
<object id="8" gid="517" x="600" y="800" width="32" height="32">
 <properties><property name="group" value="n"/><property name="state" value="after"/></properties></object>
<object id="9" type="polygon" x="0" y="1000"><polygon points="0,0 960,0 960,32"/></object>)";
  // Four tiles are set but three coin ids are expected, so one of the tiles is no coin. The tile
  // 1126 is coin 1, as the repeated-coin case below shows.
  map.tileRows = tileRow({1126, 194, 1128}) + tileRow({1166});
  Diagnostics diagnostics;
  CompiledMap out;
  ASSERT_TRUE(compile(map, diagnostics, &out)) << diagnostics.format();
  // Two flying (type or Tiled 1.9 class), one without a type (built as flying) and the moving
  // pair; the black hole and the moving needle are no enemies.
  EXPECT_EQ(out.enemyCount, 4);
  EXPECT_EQ(out.coinIds, (std::vector<int>{1, 2, 11}));
  EXPECT_TRUE(out.hasCharacterStart);
  // The map names the tile set by its full path under the resources folder; the compiled document
  // must hold the bare file name and no trace of that path.
  EXPECT_NE(out.document.find("source=\"tavisu.tsx\""), std::string::npos);
  EXPECT_EQ(out.document.find(tileSetSource()), std::string::npos);
}

TEST(StageMapCompilerTest, RefusesMapsTheGameCannotPlay) {
  const struct {
    const char* name;
    std::function<void(MapText&)> change;
    int line;  // 0: the whole file
    const char* fragment;
  } cases[] = {
      {"not XML", [](MapText& m) { m.objects = "<object id=\"1\""; }, 46, "does not parse as XML"},
      {"16-pixel tiles",
       [](MapText& m) {
         m.mapAttributes = R"(orientation="orthogonal" width="30" height="33" tilewidth="16" tileheight="16")";
       },
       2, "tiles must be 32 x 32"},
      {"isometric",
       [](MapText& m) {
         m.mapAttributes = R"(orientation="isometric" width="30" height="33" tilewidth="32" tileheight="32")";
       },
       2, "must be orthogonal"},
      {"infinite", [](MapText& m) { m.mapAttributes += R"( infinite="1")"; }, 2, "infinite map"},
      {"no enemy",
       [](MapText& m) { m.objects = R"(<object id="1" gid="284" x="512" y="400" width="32" height="32"/>)"; }, 2,
       "the map has no enemy"},
      {"enemy gid with another kind's type",
       [](MapText& m) { m.objects = R"(<object id="1" gid="1032" type="needle" x="512" y="400"/>)"; }, 2, "no enemy"},
      {"unpaired moving half",
       [](MapText& m) {
         // The default enemy is still there, so the missing "after" half is the only fault.
         m.objects +=
             "\n"
             R"(<object id="5" gid="1032" type="moving" x="100" y="500"><properties><property name="group" value="a"/><property name="state" value="before"/></properties></object>)";
       },
       46, "has a \"before\" half but no \"after\" half"},
      {"moving enemy's track leaving the field",
       [](MapText& m) {
         // The field is 30 x 32 = 960 wide. The first half at x 100 is inside and the second at x
         // 992 is not, so the error belongs to the second one's line, 47.
         m.objects +=
             "\n"
             R"(<object id="5" gid="1032" type="moving" x="100" y="500"><properties><property name="group" value="a"/><property name="state" value="before"/></properties></object>)"
             "\n"
             R"(<object id="6" gid="1032" type="moving" x="992" y="500"><properties><property name="group" value="a"/><property name="state" value="after"/></properties></object>)";
       },
       47, "its end lies outside the field"},
      {"moving needle starting outside",
       [](MapText& m) {
         m.objects +=
             "\n"
             R"(<object id="5" gid="578" x="100" y="1056"><properties><property name="group" value="n"/><property name="state" value="before"/></properties></object>)"
             "\n"
             R"(<object id="6" gid="578" x="500" y="500"><properties><property name="group" value="n"/><property name="state" value="after"/></properties></object>)";
       },
       46, "its start lies outside the field"},
      {"wind area of no size",
       [](MapText& m) {
         // Only the width is 0 here; the height of 64 alone does not make the area acceptable.
         m.objects +=
             "\n"
             R"(<object id="9" type="windArea" x="0" y="0" width="0" height="64"/>)";
       },
       46, "needs a width and a height"},
      {"wind area of negative size",
       [](MapText& m) {
         // The width is good and the height is negative, so a test for zero alone would let this
         // through.
         m.objects +=
             "\n"
             R"(<object id="9" type="windArea" x="0" y="0" width="96" height="-64"/>)";
       },
       46, "needs a width and a height"},
      {"trigger area over the ball's start",
       [](MapText& m) {
         // The area covers x 400 to 600 and y 0 to 96 in Tiled's coordinates. Object 90 of the
         // systemLayer stands at (496, 64), within that range.
         m.objects +=
             "\n"
             R"(<object id="9" type="movingTriggerArea" x="400" y="0" width="200" height="96"><properties><property name="group" value="a"/></properties></object>)";
       },
       46, "lies over the ball's start"},
      {"embedded tile set",
       [](MapText& m) { m.tileSet = R"(<tileset firstgid="1" name="x" tilewidth="32" tileheight="32"/>)"; }, 3,
       "must be external .tsx files"},
      {"tile set elsewhere",
       [](MapText& m) { m.tileSet = R"(<tileset firstgid="1" source="../../other/tavisu.tsx"/>)"; }, 3, "is not in"},
      {"missing tile set",
       [](MapText& m) {
         // This path lies in the right folder, so the case gets past the location check and fails
         // because the file cannot be read.
         m.tileSet =
             "<tileset firstgid=\"1\" source=\"" + testing_support::resourcesDir() + "/game_res/tiled/none.tsx\"/>";
       },
       3, "is missing or does not parse"},
      {"repeated coin",
       [](MapText& m) {
         m.tileRows = tileRow({1126, 0, 1126});
       },
       5, "coin 1 appears twice"},
      {"two-point wall",
       [](MapText& m) {
         m.objects +=
             "\n"
             R"(<object id="9" type="polygon" x="0" y="9"><polygon points="0,0 9,9"/></object>)";
       },
       46, "needs a <polygon> with 3 to 4096"},
      {"unreadable layer", [](MapText& m) { m.data = "xml"; }, 5, "\"tileLayer\": unsupported encoding"},
      {"short layer", [](MapText& m) { m.tileRows = std::string(9, '\n'); }, 5, "\"tileLayer\""},
      {"tile no tile set holds", [](MapText& m) { m.tileRows = tileRow({5000}); }, 0,
       "the game's map reader: TMX: layer"},
      {"bad object gid",
       [](MapText& m) {
         // The gid is not a number. Errors from the game's own map reader are reported for the
         // whole file, so the line is 0 and the message names the object instead.
         m.objects +=
             "\n"
             R"(<object id="9" gid="x" x="0" y="0"/>)";
       },
       0, "the game's map reader: TMX: object 9"},
      // What level loading would leave out: places far off the field, too many things.
      {"wall 1e38 x 32",
       [](MapText& m) {
         // The object's y of 500 becomes 1056 - 500 = 556, the position in the message. 1e38 still
         // fits a float, so the value is refused for its place and not for failing to parse.
         m.objects +=
             "\n"
             R"(<object id="9" type="polygon" x="0" y="500"><polygon points="0,0 1e38,0 1e38,32 0,32"/></object>)";
       },
       46, "a wall at (0, 556) has a point at"},
      {"wall 1e6 x 1e6",
       [](MapText& m) {
         m.objects +=
             "\n"
             R"(<object id="9" type="polygon" x="0" y="500"><polygon points="0,0 1000000,0 1000000,1000000 0,1000000"/></object>)";
       },
       46, "outside the field"},
      {"enemy far below",
       [](MapText& m) {
         // The message shows the converted height, 1056 - 90000 = -88944.
         m.objects +=
             "\n"
             R"(<object id="9" gid="1032" type="flying" x="100" y="90000" width="32" height="32"/>)";
       },
       46, "\"flying\" at (100, -88944) lies outside the field"},
      {"wind area reaching far",
       [](MapText& m) {
         // The position is the area's lower edge: 1056 - 0 - 64 = 992. That corner lies inside the
         // field, so the refusal has to come from the width.
         m.objects +=
             "\n"
             R"(<object id="9" type="windArea" x="0" y="0" width="1e9" height="64"/>)";
       },
       46, "a windArea at (0, 992) reaches"},
      {"pendulum hung from far above",
       [](MapText& m) {
         // The pendulum itself, at (100, 556), is inside; only the point it hangs from is out of
         // reach, because of the thread length.
         m.objects +=
             "\n"
             R"(<object id="9" gid="411" x="100" y="500" width="32" height="32"><properties><property name="threadLength" type="float" value="1e30"/></properties></object>)";
       },
       46, "\"pendulum\" at (100, 556) hangs from"},
      {"too many objects",
       [](MapText& m) {
         for (int i = 0; i < 300; ++i)
           m.objects += "\n<object id=\"" + std::to_string(100 + i) +
                        R"(" gid="1032" type="flying" x="512" y="400" width="32" height="32"/>)";
       },
       45 + 256, "the map places 301 gimmicks, walls, outlines and areas; a stage holds at most 256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so a change does not carry over to the next one.
    MapText map;
    c.change(map);
    Diagnostics diagnostics;
    CompiledMap out;
    EXPECT_FALSE(compile(map, diagnostics, &out));
    EXPECT_TRUE(diagnostics.hasErrorContaining(c.fragment)) << diagnostics.format();
    // Other errors may be reported beside the expected one; only those with the fragment have to
    // be on the given line. The check above has made sure that there is at least one.
    for (const auto& entry : diagnostics.entries()) {
      if (entry.isError && entry.message.find(c.fragment) != std::string::npos) {
        EXPECT_EQ(entry.line, c.line) << entry.message;
      }
    }
  }
}

}  // namespace
