/*
 * Checks a Tiled stage map and produces the document the game loads, together with its coin ids,
 * its enemy count and whether it has a character start. compileText runs MapReader over the parsed
 * XML, layer by layer, and then passes the serialized result to GameMapReaderCheck. The methods of
 * MapReader share the parsed document and the groups gathered on the way, so the order in run
 * matters: the character start is read before the trigger areas, and the pairs are joined last.
 * Findings inside the layers do not stop the pass, so one run can report several.
 */
#include "StageMapCompiler.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "TextFile.h"
#include "Game/Gimmick/GimmickCatalog.h"
#include "GameMapReaderCheck.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TileDataDecoder.h"
#include "Utf8.h"

namespace fs = std::filesystem;

namespace masterdata {
namespace {

constexpr int kTileSize = 32;
constexpr int kFieldColumns = 30;  // 960 wide
constexpr int kFieldRows = 33;     // 1056 high
// Compared with width times height: 1024 x 1024 is exactly 1048576 and still passes.
constexpr long long kMaxTiles = 1 << 20;
// What the game's map reader accepts at most.
constexpr size_t kMaxMapBytes = 8u << 20;
constexpr int kMaxPolygonPoints = 4096;

// Tiled's flip and rotation flags in the top bits of an id.
constexpr uint32_t kGidMask = ~engine::TMXLayer::kFlagsMask;

using Properties = std::map<std::string, std::string>;

// Tiled writes a text with line breaks as the element's content instead of a "value" attribute, so
// both forms are read. A name that occurs twice keeps its last value.
Properties propertiesOf(pugi::xml_node object) {
  Properties properties;
  for (pugi::xml_node property : object.child("properties").children("property")) {
    pugi::xml_attribute value = property.attribute("value");
    properties[property.attribute("name").value()] = value ? value.value() : property.text().get();
  }
  return properties;
}

// As level loading reads it: the "type" attribute, Tiled 1.9's "class", or else a custom
// property named "type".
std::string typeOf(pugi::xml_node object) {
  std::string type = object.attribute("type").value();
  if (type.empty()) type = object.attribute("class").value();
  if (type.empty()) type = propertiesOf(object)["type"];
  return type;
}

// The fallback applies only to a missing key; a property that is present but empty gives "".
std::string valueOr(const Properties& properties, const std::string& key, const std::string& fallback = "") {
  auto found = properties.find(key);
  return found == properties.end() ? fallback : found->second;
}

// These types come as two objects of one group, a "before" and an "after" half, and are judged
// only once the whole object layer is read.
bool isPairType(const std::string& type) {
  return type == "moving" || type == "movingNeedle" || type == "movingRectangle";
}

// One pass over a parsed map; collects findings and the result.
class MapReader {
  struct Half {
    // A handle into document_, valid only as long as that document lives.
    pugi::xml_node object;
    std::string type;
    Properties properties;
  };

 public:
  MapReader(const std::string& text, const std::string& path, const std::string& tiledDir, Diagnostics& diagnostics,
            CompiledMap* out)
      : text_(text), path_(path), tiledDir_(tiledDir), diagnostics_(diagnostics), out_(out) {}

  bool run() {
    // The diagnostics may already hold errors of other files, so only those added from here on
    // decide the result.
    int errorsBefore = diagnostics_.errorCount();
    if (!parse()) return false;
    pugi::xml_node map = document_.child("map");
    if (!map) {
      error(document_.first_child(), "the root element is not <map>");
      return false;
    }
    if (!checkMap(map)) return false;
    rewriteTileSets(map);
    readTileLayer(map);
    readSystemLayer(map);
    readObjectLayer(map);
    readSurfaceLayer(map);
    // Needs the whole object layer: the halves of a group may stand in either order, and the
    // trigger area they refer to may come after them. It also adds the moving enemies, so the test
    // of the count below must follow it.
    placePairs(map);
    if (out_->enemyCount == 0) {
      error(map,
            "the map has no enemy: an object of gid 1032 in \"objectLayer\" (type \"flying\", or a "
            "\"moving\" pair), which the stage needs to be cleared");
    }
    if (!out_->hasCharacterStart) {
      warning(map,
              "no character start (gid 1027 in \"systemLayer\"); the character stays where the stage "
              "layout puts it");
    }
    if (diagnostics_.errorCount() != errorsBefore) return false;
    std::ostringstream stream;
    // format_raw adds no indentation or line breaks. Lines in this document no longer match the
    // source, which is why compileText looks them up in the original text.
    document_.save(stream, "", pugi::format_raw, pugi::encoding_utf8);
    out_->document = stream.str();
    return true;
  }

 private:
  // Counts the line feeds before the node's offset in the source and adds 1; a null node gives 0,
  // the whole file. Rewriting an attribute does not change the offset, so this also works after
  // rewriteTileSets.
  int lineOf(pugi::xml_node node) const {
    ptrdiff_t offset = node ? node.offset_debug() : -1;
    if (offset < 0) return 0;
    size_t end = std::min(static_cast<size_t>(offset), text_.size());
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(end), '\n'));
  }
  void error(pugi::xml_node node, const std::string& message) { diagnostics_.error(path_, lineOf(node), message); }
  void warning(pugi::xml_node node, const std::string& message) { diagnostics_.warning(path_, lineOf(node), message); }

  bool parse() {
    if (text_.size() > kMaxMapBytes) {
      diagnostics_.error(path_, 0, "the map is larger than the 8 MiB the game reads");
      return false;
    }
    int badLine = Utf8::firstInvalidLine(text_);
    if (badLine > 0) {
      diagnostics_.error(path_, badLine, "the text is not valid UTF-8");
      return false;
    }
    pugi::xml_parse_result result =
        document_.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (result) return true;
    size_t offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), text_.size());
    int line = 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(offset), '\n'));
    diagnostics_.error(path_, line, std::string("the map does not parse as XML: ") + result.description());
    return false;
  }

  // Gathers its faults before failing, and a failure ends the run, because later steps rely on the
  // width and height stored here. A missing attribute reads as 0 or an empty text, and so fails
  // the tile size, map size and orientation tests, whereas a missing "infinite" passes. Another
  // field size is only a warning.
  bool checkMap(pugi::xml_node map) {
    bool ok = true;
    if (map.attribute("tilewidth").as_int() != kTileSize || map.attribute("tileheight").as_int() != kTileSize) {
      error(map, "tiles must be 32 x 32 pixels; the game places everything on a 32-pixel grid");
      ok = false;
    }
    if (map.attribute("infinite").as_int() != 0) {
      error(map, "an infinite map cannot be read by the game; make it a fixed-size map");
      ok = false;
    }
    width_ = map.attribute("width").as_llong();
    height_ = map.attribute("height").as_llong();
    if (width_ <= 0 || height_ <= 0 || width_ * height_ > kMaxTiles) {
      error(map, "the map size is missing or too large");
      ok = false;
    } else if (width_ != kFieldColumns || height_ != kFieldRows) {
      warning(map, "the play field is 30 x 33 tiles; this map is " + std::to_string(width_) + " x " +
                       std::to_string(height_));
    }
    std::string orientation = map.attribute("orientation").value();
    if (orientation != "orthogonal") {
      error(map, "the map must be orthogonal, not \"" + orientation + "\"");
      ok = false;
    }
    return ok;
  }

  void rewriteTileSets(pugi::xml_node map) {
    if (!map.child("tileset")) warning(map, "the map has no tile set; Tiled needs one to show tiles and objects");
    for (pugi::xml_node tileset : map.children("tileset")) rewriteTileSet(tileset);
  }

  // Replaces the path relative to the map by one relative to the game's tile set folder, the base
  // that the game's reader is given. For a map in content/maps,
  // "../../res/game_res/tiled/a/set.tsx" becomes "a/set.tsx" if that folder is res/game_res/tiled.
  void rewriteTileSet(pugi::xml_node tileset) {
    pugi::xml_attribute source = tileset.attribute("source");
    if (!source) {
      error(tileset, "tile sets must be external .tsx files in " + tiledDir_ + " (embedded tile set found)");
      return;
    }
    std::error_code code;
    fs::path base = fs::path(path_).parent_path();
    fs::path file = fs::weakly_canonical(base / source.value(), code);
    // Both paths are resolved the same way, links and ".." included, so that they can be compared
    // by their text alone; a relative path that starts with ".." then lies outside the folder.
    fs::path folder = fs::weakly_canonical(fs::path(tiledDir_), code);
    fs::path relative = file.lexically_relative(folder);
    if (code || relative.empty() || *relative.begin() == "..") {
      error(tileset, std::string("tile set \"") + source.value() + "\" is not in " + tiledDir_ +
                         ", where the game looks for tile sets");
      return;
    }
    // Loaded only to prove that the file parses and has a <tileset> root; its content is not kept.
    pugi::xml_document tsx;
    if (!tsx.load_file(file.c_str()) || !tsx.child("tileset")) {
      error(tileset, std::string("tile set \"") + source.value() + "\" is missing or does not parse");
      return;
    }
    source.set_value(relative.generic_string().c_str());
  }

  void readTileLayer(pugi::xml_node map) {
    pugi::xml_node layer = map.find_child_by_attribute("layer", "name", "tileLayer");
    if (!layer) return;
    pugi::xml_node data = layer.child("data");
    std::vector<uint32_t> gids;
    std::string fault;
    if (!data || data.child("chunk") ||
        !engine::TileDataDecoder::decode(data.text().get(), data.attribute("encoding").value(),
                                         data.attribute("compression").value(), static_cast<size_t>(width_ * height_),
                                         gids, fault)) {
      error(data ? data : layer, "\"tileLayer\": " + (fault.empty() ? std::string("no readable data") : fault));
      return;
    }
    // A flipped coin or needle has flag bits in its id and would not be recognised with them.
    for (uint32_t& gid : gids) gid &= kGidMask;
    // The set refuses a second insert, which reveals a duplicate, and gives coinIds in ascending
    // order.
    std::set<int> seen;
    for (size_t i = 0; i < gids.size(); ++i) {
      int coinId = GimmickCatalog::coinIdOfTile(gids[i]);
      if (coinId == 0) {
        if (gids[i] != 0 && GimmickCatalog::needleDirectionOfTile(gids[i]) < 0) unusedTiles_.insert(gids[i]);
        continue;
      }
      if (!seen.insert(coinId).second) {
        // Columns and rows count from 0: in a map 30 wide, index 65 is column 5, row 2.
        error(data, "coin " + std::to_string(coinId) + " appears twice in \"tileLayer\" (column " +
                        std::to_string(i % static_cast<size_t>(width_)) + ", row " +
                        std::to_string(i / static_cast<size_t>(width_)) + ")");
      }
    }
    out_->coinIds.assign(seen.begin(), seen.end());
    if (!unusedTiles_.empty()) {
      warning(data, "\"tileLayer\" holds " + std::to_string(unusedTiles_.size()) +
                        " kinds of tiles that the game ignores (first: " + std::to_string(*unusedTiles_.begin()) +
                        "); only needles and coins are read");
    }
  }

  pugi::xml_node objectGroup(pugi::xml_node map, const char* name) {
    return map.find_child_by_attribute("objectgroup", "name", name);
  }

  unsigned gidOf(pugi::xml_node object) {
    // Read as 64 bits because a flag in the top bit exceeds a signed int: a horizontally flipped
    // enemy has gid 2147484680, which masks to 1032.
    return static_cast<unsigned>(object.attribute("gid").as_ullong() & kGidMask);
  }

  void readSystemLayer(pugi::xml_node map) {
    for (pugi::xml_node object : objectGroup(map, "systemLayer").children("object")) {
      if (gidOf(object) != GimmickCatalog::kCharacterGid) continue;
      if (out_->hasCharacterStart) warning(object, "a second character start; the game uses the last one");
      out_->hasCharacterStart = true;
      // Overwritten by each further start, in line with the warning above. It is the centre from
      // which kBallRadius is measured.
      ballStartX_ = object.attribute("x").as_double() - 16;
    }
  }

  void readObjectLayer(pugi::xml_node map) {
    for (pugi::xml_node object : objectGroup(map, "objectLayer").children("object")) {
      unsigned gid = gidOf(object);
      if (GimmickCatalog::isListedObjectGid(gid)) {
        readGimmick(object, gid);
      } else {
        readShape(object, gid);
      }
    }
  }

  void readGimmick(pugi::xml_node object, unsigned gid) {
    // The enemy gid serves more than one type, so the object's own type decides; for the other
    // gids the gid itself does.
    std::string type = gid == GimmickCatalog::kEnemyGid ? typeOf(object) : GimmickCatalog::typeOfObjectGid(gid);
    if (isPairType(type)) {
      // A moving enemy is not counted here, or its two halves would count as two; placePairs adds
      // one for the pair.
      readPairHalf(object, type);
    } else if (GimmickCatalog::isEnemyType(type)) {
      ++out_->enemyCount;
    }
  }

  void readShape(pugi::xml_node object, unsigned gid) {
    std::string type = typeOf(object);
    if (type == "polygon") {
      checkPolygon(object);
    } else if (type == "windArea" || type == "movingTriggerArea") {
      checkArea(object, type);
    } else if (type == "movingRectangle") {
      readPairHalf(object, type);
    } else {
      warning(object, "object " + std::string(object.attribute("id").value()) + " (gid " + std::to_string(gid) +
                          ", type \"" + type + "\") is ignored by the game");
    }
  }

  void checkPolygon(pugi::xml_node object) {
    std::istringstream points(object.child("polygon").attribute("points").value());
    std::string point;
    int count = 0;
    while (points >> point) {
      char* end = nullptr;
      std::strtod(point.c_str(), &end);
      if (*end != ',') break;
      std::strtod(end + 1, &end);
      if (*end != '\0') break;
      ++count;
    }
    // The loop ends either because no points are left, which puts the stream in a failed state, or
    // by a break at a malformed point, which leaves it good. A stream that still tests true is
    // thus an error: "0,0 32,0 32" stops at the last "32", which has no comma.
    if (count < 3 || points || count > kMaxPolygonPoints) {
      error(object, "polygon object " + std::string(object.attribute("id").value()) +
                        " needs a <polygon> with 3 to 4096 x,y points");
    }
  }

  void checkArea(pugi::xml_node object, const std::string& type) {
    Properties properties = propertiesOf(object);
    if (object.attribute("width").as_double() <= 0 || object.attribute("height").as_double() <= 0) {
      error(object, type + " object " + object.attribute("id").value() + " needs a width and a height");
    }
    if (type == "movingTriggerArea") {
      triggerGroups_.insert(valueOr(properties, "group"));
      checkTriggerClearOfStart(object);
    } else if (!properties.count("windImpulseX") || !properties.count("windImpulseY")) {
      warning(object, "windArea object " + std::string(object.attribute("id").value()) +
                          " has no windImpulseX or windImpulseY; that part of the push is 0");
    }
  }

  // Only collects; the property "state" says which half the object is. The "before" half keeps its
  // type and properties, as they describe the motion, while of the "after" half only its place is
  // needed later.
  void readPairHalf(pugi::xml_node object, const std::string& type) {
    Properties properties = propertiesOf(object);
    std::string group = valueOr(properties, "group");
    std::string state = valueOr(properties, "state");
    if (state == "before") {
      if (before_.count(group))
        warning(object, "a second \"before\" half of group \"" + group + "\"; the game keeps the later one");
      before_[group] = {object, type, properties};
    } else if (state == "after") {
      after_.insert(group);
      afterObjects_[group] = object;
    } else {
      warning(object, "moving object " + std::string(object.attribute("id").value()) + " has \"state\" \"" + state +
                          "\"; only \"before\" and \"after\" are placed");
    }
  }

  void placePairs(pugi::xml_node map) {
    for (const auto& entry : before_) {
      const Half& half = entry.second;
      // A start without an end would drop the gimmick from the stage, hence an error, whereas a
      // lone "after" half is only a warning.
      if (!after_.count(entry.first)) {
        error(half.object, "moving group \"" + entry.first +
                               "\" has a \"before\" half but no \"after\" half; the game does not place it");
        continue;
      }
      checkMotion(half);
      checkTrackInField(half, afterObjects_[entry.first]);
      if (half.type == "moving") ++out_->enemyCount;
    }
    for (const std::string& group : after_) {
      if (!before_.count(group)) warning(map, "moving group \"" + group + "\" has an \"after\" half only");
    }
  }

  // Texts the game does not know fall back to its defaults silently; say so here.
  void checkMotion(const Half& half) {
    static const std::set<std::string> kActions = {"oneWay", "roundTrip"};
    static const std::set<std::string> kTriggers = {"none", "gameStart", "inArea"};
    // The fallbacks are the values that the warnings below name as the game's choice, so a missing
    // property gives no warning, unlike an unknown text.
    std::string action = valueOr(half.properties, "actionType", "roundTrip");
    std::string trigger = valueOr(half.properties, "triggerType", "none");
    std::string group = valueOr(half.properties, "group");
    if (!kActions.count(action))
      warning(half.object, "actionType \"" + action + "\" is unknown; it moves as roundTrip");
    if (!kTriggers.count(trigger)) warning(half.object, "triggerType \"" + trigger + "\" is unknown; it reads as none");
    if (trigger == "inArea" && !triggerGroups_.count(group)) {
      warning(half.object, "group \"" + group + "\" starts inArea but no movingTriggerArea has that group");
    }
  }

  // The box a moving half covers, in map pixels with y down: a tile object's marker is the
  // top-right tile of its footprint, a block is its rectangle.
  struct Box {
    double left, top, right, bottom;
  };
  // In Tiled, the y of a tile object is its bottom edge, whereas that of a rectangle is its top.
  // An enemy of 4 x 4 tiles at x 96, y 32 covers 0 to 128 both ways: left is 96 - 3 * 32, bottom
  // is 32 + 3 * 32.
  static Box footprintOf(pugi::xml_node object, const std::string& type, unsigned gid) {
    const double x = object.attribute("x").as_double(), y = object.attribute("y").as_double();
    if (type == "movingRectangle") {
      return {x, y, x + object.attribute("width").as_double(), y + object.attribute("height").as_double()};
    }
    int w = 4, h = 4;  // an enemy
    if (type == "movingNeedle") {
      const bool upright = gid == 578 || gid == 580;  // directions 1 and 3 stand 1 x 4
      w = upright ? 1 : 4;
      h = upright ? 4 : 1;
    }
    return {x - (w - 1) * kTile, y - kTile, x + kTile, y + (h - 1) * kTile};
  }

  // A moving gimmick whose start or end lies partly outside the field leaves the play: an enemy
  // there cannot be reached, a needle or block acts where nobody sees it.
  void checkTrackInField(const Half& half, pugi::xml_node after) {
    const unsigned gid = gidOf(half.object);
    for (pugi::xml_node end : {half.object, after}) {
      if (!end) continue;
      Box box = footprintOf(half.object, half.type, gid);
      if (end != half.object) {  // the end: the start's footprint moved to the after half's place
        const double dx = end.attribute("x").as_double() - half.object.attribute("x").as_double();
        const double dy = end.attribute("y").as_double() - half.object.attribute("y").as_double();
        box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
      }
      // Touching the edge is allowed. In a map 960 wide, an enemy moved from x 96 to x 896 has its
      // right edge at 928 and passes; moved to 960 it reaches 992 and fails.
      if (box.left < 0 || box.top < 0 || box.right > width_ * kTile || box.bottom > height_ * kTile) {
        error(end, "moving group \"" + valueOr(half.properties, "group") + "\": its " +
                       (end == half.object ? "start" : "end") + " lies outside the field, so its track leaves it");
      }
    }
  }

  // A trigger area the ball is in as soon as it drops fires at the drop: that is triggerType
  // gameStart, said plainly, not a place the player has to reach.
  void checkTriggerClearOfStart(pugi::xml_node area) {
    if (!out_->hasCharacterStart) return;
    const double left = area.attribute("x").as_double(), top = area.attribute("y").as_double();
    const double right = left + area.attribute("width").as_double();
    // Only the area's top is compared vertically, as y grows downwards from the upper edge. A
    // start marker at x 496 gives a centre of 480 and a reach of 430 to 530: an area 64 wide at
    // the top from x 520 is an error, one from x 530 is not.
    if (top < kBallRadius && left < ballStartX_ + kBallRadius && right > ballStartX_ - kBallRadius) {
      error(area, "movingTriggerArea object " + std::string(area.attribute("id").value()) +
                      " lies over the ball's start, so it fires at the drop; use triggerType gameStart");
    }
  }

  // Only polygons are checked here; other objects of this layer pass without a finding.
  void readSurfaceLayer(pugi::xml_node map) {
    for (pugi::xml_node object : objectGroup(map, "surfaceLayer").children("object")) {
      if (typeOf(object) == "polygon") checkPolygon(object);
    }
  }

  const std::string& text_;
  const std::string& path_;
  const std::string& tiledDir_;
  Diagnostics& diagnostics_;
  CompiledMap* out_;
  pugi::xml_document document_;
  long long width_ = 0;
  long long height_ = 0;
  std::set<uint32_t> unusedTiles_;
  std::map<std::string, Half> before_;
  std::set<std::string> after_;
  std::set<std::string> triggerGroups_;
  std::map<std::string, pugi::xml_node> afterObjects_;
  double ballStartX_ = 0;
  static constexpr double kTile = 32;
  static constexpr double kBallRadius = 50;  // the ball's reach in the game's area tests
};

// Object id to line in the map as written (the compiled document is one line).
std::map<int, int> objectLinesOf(const std::string& text) {
  std::map<int, int> lines;
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return lines;
  for (pugi::xpath_node found : document.select_nodes("//object[@id]")) {
    pugi::xml_node object = found.node();
    const ptrdiff_t offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(object.offset_debug(), 0)), text.size());
    lines[object.attribute("id").as_int()] =
        1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
  }
  return lines;
}

}  // namespace

// tiledDir_ is formed from the member, as the parameter has been moved from; resourcesDir_ must
// therefore be declared before tiledDir_.
StageMapCompiler::StageMapCompiler(std::string resourcesDir)
    : resourcesDir_(std::move(resourcesDir)), tiledDir_((fs::path(resourcesDir_) / "game_res" / "tiled").string()) {}

bool StageMapCompiler::compileFile(const std::string& path, Diagnostics& diagnostics, CompiledMap* out) const {
  std::string text;
  if (!TextFile::read(path, &text)) {
    diagnostics.error(path, 0, "the map file cannot be read");
    return false;
  }
  return compileText(text, path, diagnostics, out);
}

bool StageMapCompiler::compileText(const std::string& text, const std::string& path, Diagnostics& diagnostics,
                                   CompiledMap* out) const {
  *out = CompiledMap();
  // The reader goes first, as the check below needs the finished document. If that check fails,
  // out is already filled, so callers must go by the return value.
  if (!MapReader(text, path, tiledDir_, diagnostics, out).run()) return false;
  const std::map<int, int> lines = objectLinesOf(text);
  return GameMapReaderCheck(resourcesDir_).check(out->document, path, diagnostics, [&lines](int id) {
    auto found = lines.find(id);
    return found == lines.end() ? 0 : found->second;
  });
}

}  // namespace masterdata
