/*
 * Reads TMX map text with pugixml and fills a TMXTiledMap with its sizes, properties, tile sets,
 * tile layers and object groups. TMXMapParser::parse checks the document and the map's sizes
 * before it writes to the map, then drives one TmxReader for the rest. The order counts: tile sets
 * must be in the map before layers and objects are read, because both look up their gids there. An
 * object goes from XML to a TMXRawObject, on top of its template's defaults if it names one, and
 * then through TMXObjectBuilder. The reader carries the running totals that some limits are
 * checked against.
 */
#include "tilemap/TMXMapParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "tilemap/TMXObjectBuilder.h"
#include "tilemap/TMXTiledMap.h"
#include "tilemap/TileDataDecoder.h"

namespace engine {
namespace {

// Caps tile size, spacing and margin alike, which keeps the column and row arithmetic in
// readTileSetBody well inside an int.
constexpr int kMaxTilePixels = 4096;

// A null node or a missing attribute gives "", so callers can pass the result of child() without
// testing it first.
std::string attribute(pugi::xml_node node, const char* name) { return node.attribute(name).as_string(""); }

// A whole number within [low, high]; `fallback` when the attribute is absent.
bool readInt(pugi::xml_node node, const char* name, long long low, long long high, long long fallback,
             long long& value) {
  // The fallback is not checked against the range, so callers pass a value outside it, such as -1
  // or 0, to tell a missing attribute from a given one.
  pugi::xml_attribute a = node.attribute(name);
  if (!a) {
    value = fallback;
    return true;
  }
  double number = 0;
  // "32" and "32.0" pass, "32.5" and "32px" do not. The range is tested on the double, before the
  // cast, and on failure `value` is left as it was.
  if (!parseTmxNumber(a.as_string(), number) || number != std::floor(number) || number < low || number > high) {
    return false;
  }
  value = static_cast<long long>(number);
  return true;
}

// For optional attributes: a malformed or out-of-range value is treated like a missing one, and
// nothing is logged.
int intOr(pugi::xml_node node, const char* name, int low, int high, int fallback) {
  long long value = fallback;
  return readInt(node, name, low, high, fallback, value) ? static_cast<int>(value) : fallback;
}

// Text that does not fit its declared type is returned unchanged with `ok` false, so the property
// survives and the caller can log it. Unknown types leave `ok` true.
Value typedPropertyValue(const std::string& type, const std::string& text, bool& ok) {
  ok = true;
  if (type == "int" || type == "object") {
    double number = 0;
    // "3.5" or an empty value fails here and stays text. Whole numbers too large for an int come
    // back from tmxNumberValue as 64-bit.
    ok = parseTmxNumber(text, number) && number == std::floor(number);
    return ok ? tmxNumberValue(number) : Value(text);
  }
  if (type == "float") {
    double number = 0;
    ok = parseTmxNumber(text, number);
    return ok ? Value(number) : Value(text);
  }
  if (type == "bool") {
    ok = text == "true" || text == "false" || text == "1" || text == "0";
    return ok ? Value(text == "true" || text == "1") : Value(text);
  }
  // string, color, file and anything newer read as text.
  return Value(text);
}

// Flat result of walking the nested groups: each list is in document order, but the order between
// a tile layer and an object group is not kept.
struct ParsedLayers {
  std::vector<std::unique_ptr<TMXLayer>> layers;
  std::vector<std::unique_ptr<TMXObjectGroup>> groups;
};

// One reader serves one parse, since its totals and its template cache apply to the whole map. It
// holds references only, so the map, directory and limits must outlive it. The map is const here,
// but parse adds tile sets to it between calls, and the layer and object methods see them.
class TmxReader {
 public:
  TmxReader(const TMXTiledMap& map, const std::string& resourceDirectory, const TMXLimits& limits)
      : map_(map), resourceDirectory_(resourceDirectory), limits_(limits) {}

  ValueMap readProperties(pugi::xml_node owner, const std::string& what, int depth = 0) const;
  bool readTileSet(pugi::xml_node element, TMXTileSet& set) const;
  void readLayerTree(pugi::xml_node parent, Vec2 offset, int depth, ParsedLayers& out);

 private:
  bool readExternalTileSet(TMXTileSet& set) const;
  void readTileSetBody(pugi::xml_node element, TMXTileSet& set) const;
  std::unique_ptr<TMXLayer> readLayer(pugi::xml_node element);
  bool readLayerData(pugi::xml_node data, const std::string& name, size_t tileCount, std::vector<uint32_t>& gids);
  void clearUnknownGids(const std::string& layerName, int width, std::vector<uint32_t>& gids) const;
  std::unique_ptr<TMXObjectGroup> readObjectGroup(pugi::xml_node element, Vec2 offset);
  bool readObject(pugi::xml_node element, const TMXObjectBuilder& builder, ValueMap& object, std::string& error);
  void readRawObject(pugi::xml_node element, TMXRawObject& raw) const;
  bool applyTemplate(const std::string& source, TMXRawObject& raw, std::string& error);
  pugi::xml_node templateObject(const std::string& name);
  std::unique_ptr<pugi::xml_document> readTemplateFile(const std::string& name) const;
  std::string readResource(const std::string& name, const char* what) const;

  const TMXTiledMap& map_;
  const std::string& resourceDirectory_;
  const TMXLimits& limits_;
  // Tile data of all layers so far, at four bytes a tile, held against maxDecompressedBytes.
  size_t decompressedBytes_ = 0;
  // Objects kept so far in all groups; rejected ones are not counted.
  size_t objectCount_ = 0;
  // Object templates by resource name, read once a map; null for one that could not be read.
  std::map<std::string, std::unique_ptr<pugi::xml_document>> templates_;
};

// The last part of a path: templates and maps name the same tile set from different folders.
std::string fileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the owner's <properties> child and calls itself for properties of type "class", which
// become nested maps. An owner without that child gives an empty map, and when a name occurs twice
// the last one wins.
ValueMap TmxReader::readProperties(pugi::xml_node owner, const std::string& what, int depth) const {
  ValueMap properties;
  for (pugi::xml_node p : owner.child("properties").children("property")) {
    std::string name = attribute(p, "name");
    std::string type = attribute(p, "type");
    if (type == "class") {
      // Bounds the recursion on nested input. With maxNesting 2, a class inside a class is read,
      // and a class inside that one is skipped.
      if (depth >= limits_.maxNesting) {
        log("TMX: property \"%s\" of %s nests too deeply, skipped", name.c_str(), what.c_str());
        continue;
      }
      properties[name] = Value(readProperties(p, what, depth + 1));
      continue;
    }
    // Multi-line strings are stored as the element's text instead of a value attribute.
    std::string text = p.attribute("value") ? attribute(p, "value") : std::string(p.text().get());
    bool ok = true;
    properties[name] = typedPropertyValue(type, text, ok);
    if (!ok)
      log("TMX: property \"%s\" of %s is not a valid %s, read as text", name.c_str(), what.c_str(), type.c_str());
  }
  return properties;
}

bool TmxReader::readTileSet(pugi::xml_node element, TMXTileSet& set) const {
  long long firstGid = 0;
  // 0 lies below the allowed range, so here it can only mean that the attribute is missing.
  // Without a first id the set's tiles cannot be placed among the map's gids.
  if (!readInt(element, "firstgid", 1, 0x0FFFFFFF, 0, firstGid) || firstGid == 0) {
    log("TMX: tile set with a bad first id \"%s\", skipped", attribute(element, "firstgid").c_str());
    return false;
  }
  set.firstGid = static_cast<uint32_t>(firstGid);
  set.source = attribute(element, "source");
  if (set.source.empty()) {
    readTileSetBody(element, set);
    return true;
  }
  // An unreadable external set keeps its range (up to the next set) so its tiles still load.
  readExternalTileSet(set);
  return true;
}

// The text of a file the map names (a tile set or a template), looked up in the resource
// directory under its reduced name; "" (logged) when it cannot be read or is too large.
std::string TmxReader::readResource(const std::string& source, const char* what) const {
  // The reduced name is used for the lookup and in the later messages; the message below is the
  // one place that ties it to the name in the map.
  const std::string name = tileSetResourceName(source);
  if (name != source) {
    log("TMX: %s \"%s\" is looked up as \"%s\" in the resource directory", what, source.c_str(), name.c_str());
  }
  FileUtils& files = FileUtils::getInstance();
  std::string path = files.fullPathForFilename(joinPath(resourceDirectory_, name));
  bool ok = !path.empty();
  std::string text = ok ? files.getStringFromFile(path, &ok) : std::string();
  // An empty file counts as not found, so callers can take "" as the single sign of failure.
  if (!ok || text.empty()) {
    log("TMX: %s \"%s\" not found in \"%s\"", what, name.c_str(), resourceDirectory_.c_str());
    return "";
  }
  if (text.size() > limits_.maxDocumentBytes) {
    log("TMX: %s \"%s\" is larger than %zu bytes, not read", what, name.c_str(), limits_.maxDocumentBytes);
    return "";
  }
  return text;
}

// Fills the set from the root of its own file. The first id and source were taken from the map's
// element before this call, and readTileSetBody leaves both alone.
bool TmxReader::readExternalTileSet(TMXTileSet& set) const {
  const std::string name = tileSetResourceName(set.source);
  const std::string text = readResource(set.source, "tile set");
  if (text.empty()) return false;
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  pugi::xml_node root = doc.child("tileset");
  // Both tests are needed: the text can be well-formed XML and still have a different root
  // element.
  if (!result || !root) {
    log("TMX: tile set \"%s\" is not a readable tile set: %s", name.c_str(),
        result ? "no tileset element" : result.description());
    return false;
  }
  readTileSetBody(root, set);
  return true;
}

// Works on an embedded <tileset> and on the root of an external file alike. Bad numbers fall back
// to 0, and a tile count of 0 is then worked out from the image or the listed tiles.
void TmxReader::readTileSetBody(pugi::xml_node element, TMXTileSet& set) const {
  set.name = attribute(element, "name");
  const int tileWidth = intOr(element, "tilewidth", 0, kMaxTilePixels, 0);
  const int tileHeight = intOr(element, "tileheight", 0, kMaxTilePixels, 0);
  set.tileSize = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
  set.spacing = intOr(element, "spacing", 0, kMaxTilePixels, 0);
  set.margin = intOr(element, "margin", 0, kMaxTilePixels, 0);
  set.columns = intOr(element, "columns", 0, 1 << 20, 0);
  set.tileCount = static_cast<uint32_t>(intOr(element, "tilecount", 0, 0x0FFFFFFF, 0));
  pugi::xml_node image = element.child("image");
  set.imageSource = attribute(image, "source");
  const int imageWidth = intOr(image, "width", 0, 1 << 20, 0);
  const int imageHeight = intOr(image, "height", 0, 1 << 20, 0);
  set.imageSize = Size(static_cast<float>(imageWidth), static_cast<float>(imageHeight));
  uint32_t highestId = 0;
  bool anyTile = false, anyTileImage = false;
  for (pugi::xml_node tile : element.children("tile")) {
    long long id = 0;
    // -1 marks a missing id. Such a tile is passed over, as is one with a malformed id, because
    // its properties would have no key.
    if (!readInt(tile, "id", 0, 0x0FFFFFFF, -1, id) || id < 0) continue;
    anyTile = true;
    anyTileImage = anyTileImage || tile.child("image");
    highestId = std::max(highestId, static_cast<uint32_t>(id));
    ValueMap properties = readProperties(tile, "tile " + std::to_string(id) + " of \"" + set.name + "\"");
    if (!properties.empty()) set.tileProperties[static_cast<uint32_t>(id)] = std::move(properties);
  }
  // In a collection of images, removing a tile leaves a gap in the ids, and "tilecount" then
  // counts the tiles left, not the highest id: the listed tiles decide.
  if (!image && anyTileImage) set.tileCount = std::max(set.tileCount, highestId + 1);
  // For a set with a single image, a count given in the file wins over one computed from the
  // image.
  if (set.tileCount > 0) return;
  // Older files leave the count out: it follows from the image, or from the listed tiles of a
  // collection of images.
  if (imageWidth > 0 && imageHeight > 0 && tileWidth > 0 && tileHeight > 0) {
    // The last tile in a row has no spacing after it, so one spacing is added back before
    // dividing. With width 267, margin 2, spacing 1 and tiles of 32: (267 - 4 + 1) / 33 = 8
    // columns. Pixels left over at the edge are dropped by the integer division.
    long long columns = (imageWidth - 2 * set.margin + set.spacing) / (tileWidth + set.spacing);
    long long rows = (imageHeight - 2 * set.margin + set.spacing) / (tileHeight + set.spacing);
    // A margin larger than the image gives zero or negative columns, and the count then stays 0.
    // The product is formed in 64 bits and capped before it is narrowed.
    if (columns > 0 && rows > 0) set.tileCount = static_cast<uint32_t>(std::min(columns * rows, 0x0FFFFFFFLL));
  } else if (anyTile) {
    // Ids start at 0, so a highest id of 7 means room for 8 tiles.
    set.tileCount = highestId + 1;
  }
}

// Walks the children in document order and calls itself for each group, adding up offsets on the
// way down: an object group offset by 5 inside a group offset by 10 is read with 15.
void TmxReader::readLayerTree(pugi::xml_node parent, Vec2 offset, int depth, ParsedLayers& out) {
  for (pugi::xml_node child : parent.children()) {
    std::string kind = child.name();
    if (kind != "layer" && kind != "objectgroup" && kind != "group") continue;
    Vec2 childOffset(offset.x + child.attribute("offsetx").as_float(0),
                     offset.y + child.attribute("offsety").as_float(0));
    // Text such as "1e999", or a sum that overflows, would otherwise put infinity or NaN into
    // every object position below; the parent's offset is used instead.
    if (!std::isfinite(childOffset.x) || !std::isfinite(childOffset.y)) childOffset = offset;
    if (kind == "layer") {
      if (auto layer = readLayer(child)) out.layers.push_back(std::move(layer));
    } else if (kind == "objectgroup") {
      if (auto group = readObjectGroup(child, childOffset)) out.groups.push_back(std::move(group));
    } else if (depth >= limits_.maxNesting) {
      log("TMX: group \"%s\" nests too deeply, skipped", attribute(child, "name").c_str());
    } else {
      readLayerTree(child, childOffset, depth + 1, out);
    }
  }
}

// Checks size and memory budget first, then decodes, then clears gids that no tile set holds.
// Null, after a log line, means that the layer is left out.
std::unique_ptr<TMXLayer> TmxReader::readLayer(pugi::xml_node element) {
  std::string name = attribute(element, "name");
  long long width = 0, height = 0;
  const long long mapWidth = static_cast<long long>(map_.getMapSize().width);
  const long long mapHeight = static_cast<long long>(map_.getMapSize().height);
  // A missing width or height takes the map's. Each side is at most 1 << 20, so the 64-bit product
  // cannot overflow before it is compared with the limit.
  if (!readInt(element, "width", 0, 1 << 20, mapWidth, width) ||
      !readInt(element, "height", 0, 1 << 20, mapHeight, height) ||
      static_cast<size_t>(width * height) > limits_.maxLayerTiles) {
    log("TMX: layer \"%s\" has a bad or too large size, skipped", name.c_str());
    return nullptr;
  }
  const size_t tileCount = static_cast<size_t>(width * height);
  // Tested before the tile data is decoded, so a small compressed layer cannot make the map exceed
  // its budget.
  if (decompressedBytes_ + tileCount * 4 > limits_.maxDecompressedBytes) {
    log("TMX: layer \"%s\" exceeds the %zu bytes of tile data a map may hold, skipped", name.c_str(),
        limits_.maxDecompressedBytes);
    return nullptr;
  }
  // Charged ahead of decoding and not given back, so a layer that then fails to decode still uses
  // up its share.
  decompressedBytes_ += tileCount * 4;
  std::vector<uint32_t> gids;
  if (!readLayerData(element.child("data"), name, tileCount, gids)) return nullptr;
  clearUnknownGids(name, static_cast<int>(width), gids);
  return std::make_unique<TMXLayer>(name, static_cast<int>(width), static_cast<int>(height), std::move(gids),
                                    readProperties(element, "layer \"" + name + "\""));
}

// Handles both forms of tile data: plain <tile> elements and encoded text. Either one reports
// failure by filling `error`, which is logged once at the end.
bool TmxReader::readLayerData(pugi::xml_node data, const std::string& name, size_t tileCount,
                              std::vector<uint32_t>& gids) {
  if (data.child("chunk")) {
    log("TMX: layer \"%s\" is an infinite-map layer, which is not supported; skipped", name.c_str());
    return false;
  }
  std::string encoding = attribute(data, "encoding");
  std::string error;
  if (encoding.empty()) {
    // Starts with all tiles empty, so a layer with too few <tile> elements, or with no <data> at
    // all, is still loaded and the remainder stays empty.
    gids.assign(tileCount, 0);
    size_t i = 0;
    for (pugi::xml_node tile : data.children("tile")) {
      // Tested before the write, because `gids` has exactly tileCount entries.
      if (i == tileCount) {
        error = "more <tile> elements than the layer holds";
        break;
      }
      gids[i++] = static_cast<uint32_t>(tile.attribute("gid").as_ullong(0));
    }
  } else {
    TileDataDecoder::decode(data.text().get(), encoding, attribute(data, "compression"), tileCount, gids, error);
  }
  if (!error.empty()) {
    log("TMX: layer \"%s\": %s, skipped", name.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Sets to 0 each gid that belongs to no tile set, so that later users of the layer do not meet it.
// One line is logged per layer, with the total and the first place, instead of one per tile.
void TmxReader::clearUnknownGids(const std::string& layerName, int width, std::vector<uint32_t>& gids) const {
  size_t cleared = 0;
  size_t first = 0;
  uint32_t firstGid = 0;
  for (size_t i = 0; i < gids.size(); ++i) {
    // The flag bits are masked off for the test, so a tile with flags but no id counts as empty
    // and is not reported.
    if ((gids[i] & ~TMXLayer::kFlagsMask) == 0 || map_.getTileSetForGID(gids[i])) continue;
    if (cleared++ == 0) {
      first = i;
      firstGid = gids[i] & ~TMXLayer::kFlagsMask;
    }
    gids[i] = 0;
  }
  if (cleared > 0) {
    // Tiles are stored row by row: in a layer 20 wide, index 45 is column 5, row 2.
    log("TMX: layer \"%s\": %zu tiles with ids no tile set holds (first %u at column %zu, row %zu), left empty",
        layerName.c_str(), cleared, firstGid, first % width, first / width);
  }
}

std::unique_ptr<TMXObjectGroup> TmxReader::readObjectGroup(pugi::xml_node element, Vec2 offset) {
  std::string name = attribute(element, "name");
  // The builder needs the height in pixels to turn y around: 20 rows of 32 pixel tiles give 640.
  const float mapHeightPixels = map_.getMapSize().height * map_.getTileSize().height;
  TMXObjectBuilder builder(mapHeightPixels, offset, limits_);
  ValueVector objects;
  for (pugi::xml_node child : element.children("object")) {
    std::string id = attribute(child, "id");
    std::string objectName = attribute(child, "name");
    // The limit covers the whole map, so once it is reached each later group with objects also
    // stops at its first one. The groups themselves are still returned, with their properties.
    if (objectCount_ >= limits_.maxObjects) {
      log("TMX: more than %zu objects in the map; the rest of \"%s\" is skipped", limits_.maxObjects, name.c_str());
      break;
    }
    ValueMap object;
    std::string error;
    if (!readObject(child, builder, object, error)) {
      log("TMX: object %s \"%s\" in \"%s\": %s, skipped", id.c_str(), objectName.c_str(), name.c_str(), error.c_str());
      continue;
    }
    ++objectCount_;
    objects.push_back(Value(std::move(object)));
  }
  return std::make_unique<TMXObjectGroup>(name, readProperties(element, "object group \"" + name + "\""),
                                          std::move(objects), offset);
}

// Builds one object in a fixed order: template defaults, the element's own values, conversion,
// then the gid check. On false, `error` holds the reason and the caller drops the object.
bool TmxReader::readObject(pugi::xml_node element, const TMXObjectBuilder& builder, ValueMap& object,
                           std::string& error) {
  TMXRawObject raw;
  // A template gives the defaults; the object's own attributes, shape and properties win.
  const std::string templateSource = attribute(element, "template");
  if (!templateSource.empty() && !applyTemplate(templateSource, raw, error)) return false;
  readRawObject(element, raw);
  if (!builder.build(raw, object, error)) return false;
  // Checked after build, which has already removed the flag bits. A gid of 0 names no tile and is
  // let through.
  auto gid = object.find("gid");
  if (gid != object.end() && gid->second.asInt() != 0 &&
      !map_.getTileSetForGID(static_cast<uint32_t>(gid->second.asInt()))) {
    error = "gid " + std::to_string(gid->second.asInt()) + " is in no tile set";
    return false;
  }
  return true;
}

// Only what the element gives replaces what `raw` holds.
void TmxReader::readRawObject(pugi::xml_node element, TMXRawObject& raw) const {
  // Pairs each attribute with the field that receives its text. Numbers stay text here, because
  // build checks them once template and object have been merged.
  const std::pair<const char*, std::string*> fields[] = {{"id", &raw.id},
                                                         {"name", &raw.name},
                                                         {"type", &raw.type},
                                                         {"class", &raw.className},
                                                         {"x", &raw.x},
                                                         {"y", &raw.y},
                                                         {"width", &raw.width},
                                                         {"height", &raw.height},
                                                         {"rotation", &raw.rotation},
                                                         {"gid", &raw.gid},
                                                         {"visible", &raw.visible}};
  for (const auto& [name, field] : fields) {
    // Presence decides, not content: an object with name="" clears the name its template gave.
    if (pugi::xml_attribute a = element.attribute(name)) *field = a.as_string();
  }
  // The first shape element found wins. With none of them, a shape taken from the template stays
  // in place along with its points.
  if (pugi::xml_node polygon = element.child("polygon")) {
    raw.shape = TMXRawObject::Shape::kPolygon;
    raw.points = attribute(polygon, "points");
  } else if (pugi::xml_node polyline = element.child("polyline")) {
    raw.shape = TMXRawObject::Shape::kPolyline;
    raw.points = attribute(polyline, "points");
  } else if (element.child("ellipse")) {
    raw.shape = TMXRawObject::Shape::kEllipse;
  } else if (element.child("point")) {
    raw.shape = TMXRawObject::Shape::kPoint;
  }
  // Merged name by name, so template properties that the object does not repeat are kept.
  for (auto& [name, value] : readProperties(element, "object " + raw.id)) raw.properties[name] = std::move(value);
}

// Must run on an empty `raw`, before the object's own attributes are read. It loads the template's
// values and moves its gid from the template's numbering to the map's. An object's own gid is in
// the map's numbering already and replaces this one afterwards.
bool TmxReader::applyTemplate(const std::string& source, TMXRawObject& raw, std::string& error) {
  pugi::xml_node object = templateObject(source);
  if (!object) {
    error = "template \"" + source + "\" cannot be read";
    return false;
  }
  readRawObject(object, raw);
  if (raw.gid.empty()) return true;
  // A tile template numbers its tile in its own tile set: find that set in the map.
  pugi::xml_node templateSet = object.parent().child("tileset");
  long long templateFirst = 0, gid = 0;
  const std::string setName = fileNameOf(attribute(templateSet, "source"));
  // Sets embedded in the map have no source and cannot match. Of two sets with the same file name,
  // the first in the map is taken.
  auto mapSet = std::find_if(map_.getTileSets().begin(), map_.getTileSets().end(), [&](const TMXTileSet& set) {
    return !set.source.empty() && fileNameOf(set.source) == setName;
  });
  if (!readInt(templateSet, "firstgid", 1, 0x0FFFFFFF, 0, templateFirst) || templateFirst == 0 ||
      mapSet == map_.getTileSets().end()) {
    error = "template \"" + source + "\" uses a tile set \"" + setName + "\" the map does not hold";
    return false;
  }
  double number = 0;
  // Unusable gid text is passed on unchanged, and the builder then rejects it with its own
  // message.
  if (!parseTmxNumber(raw.gid, number) || number < 0 || number > 0xFFFFFFFFu || number != std::floor(number))
    return true;
  gid = static_cast<long long>(number);
  const uint32_t flags = static_cast<uint32_t>(gid) & TMXLayer::kFlagsMask;
  // Position within the tile set, counted from 0. With a template first id of 1 and gid 5 this is
  // 4; if the map's set starts at 101, the gid becomes 105.
  const long long local = (gid & ~static_cast<long long>(TMXLayer::kFlagsMask)) - templateFirst;
  if (local < 0) return true;  // the builder reports it as in no tile set
  // The flags are put back on the new id, and the id is masked so that it cannot change them.
  raw.gid = std::to_string(flags | static_cast<uint32_t>((mapSet->firstGid + local) & ~TMXLayer::kFlagsMask));
  return true;
}

// Returns a handle into a document owned by templates_, so it stays valid as long as the reader. A
// null node means the template is not available.
pugi::xml_node TmxReader::templateObject(const std::string& source) {
  const std::string name = tileSetResourceName(source);
  // The key is the reduced name, so different paths that reduce to the same name share one entry.
  auto found = templates_.find(name);
  if (found == templates_.end()) {
    // Stops new templates only; those already in the cache are still served. Files that failed to
    // load count as well.
    if (templates_.size() >= limits_.maxTemplates) {
      log("TMX: more than %zu object templates, \"%s\" is not read", limits_.maxTemplates, name.c_str());
      return pugi::xml_node();
    }
    // A failed read is stored as null, so a file that many objects name is tried and logged once.
    found = templates_.emplace(name, readTemplateFile(source)).first;
  }
  return found->second ? found->second->child("template").child("object") : pugi::xml_node();
}

std::unique_ptr<pugi::xml_document> TmxReader::readTemplateFile(const std::string& source) const {
  const std::string text = readResource(source, "template");
  if (text.empty()) return nullptr;
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
  // Checking for the object here lets templateObject fetch it from any cached document without
  // another test.
  if (!result || !doc->child("template").child("object")) {
    log("TMX: template \"%s\" is not a readable template: %s", source.c_str(),
        result ? "no template object" : result.description());
    return nullptr;
  }
  return doc;
}

}  // namespace

// Turns backslashes into slashes, then looks for a leading slash or a ".." segment.
// "sets\ground.tsx" becomes "sets/ground.tsx", while "../sets/ground.tsx" becomes "ground.tsx".
std::string tileSetResourceName(const std::string& source) {
  std::string name = source;
  std::replace(name.begin(), name.end(), '\\', '/');
  bool climbs = !name.empty() && name.front() == '/';
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    // Whole segments are compared, so a name such as "..ground.tsx" or "a..b" does not count as
    // climbing.
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) climbs = true;
    start = end + 1;
  }
  if (!climbs) return name;
  size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The directory and limits are kept as copies, the map by reference, so the map must outlive the
// parser.
TMXMapParser::TMXMapParser(TMXTiledMap& map, std::string resourceDirectory, const TMXLimits& limits)
    : map_(map), resourceDirectory_(std::move(resourceDirectory)), limits_(limits) {}

// Each return of false comes before the first write to the map, so a rejected text leaves it
// unchanged. Later problems cost a single tile set, layer or object, and the result is still true.
bool TMXMapParser::parse(const std::string& text) {
  if (text.size() > limits_.maxDocumentBytes) {
    log("TMX: document is larger than %zu bytes, not read", limits_.maxDocumentBytes);
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result) {
    log("TMX: malformed document: %s at offset %td", result.description(), result.offset);
    return false;
  }
  pugi::xml_node root = doc.child("map");
  if (!root) {
    log("TMX: document has no map element");
    return false;
  }
  long long width = 0, height = 0, tileWidth = 0, tileHeight = 0;
  // -1 stands for a missing attribute and is caught by the tests on the sign below. A map of zero
  // tiles is accepted, a tile size of zero is not.
  if (!readInt(root, "width", 0, 1 << 20, -1, width) || !readInt(root, "height", 0, 1 << 20, -1, height) ||
      !readInt(root, "tilewidth", 1, kMaxTilePixels, -1, tileWidth) ||
      !readInt(root, "tileheight", 1, kMaxTilePixels, -1, tileHeight) || width < 0 || height < 0 || tileWidth < 1 ||
      tileHeight < 1) {
    log("TMX: map size or tile size missing or out of range");
    return false;
  }
  if (static_cast<size_t>(width * height) > limits_.maxLayerTiles) {
    log("TMX: map of %lld x %lld tiles is larger than %zu tiles, not read", width, height, limits_.maxLayerTiles);
    return false;
  }
  // Set before anything else is read: layers take the map size as their default, and object groups
  // compute the map's pixel height from both sizes.
  map_.mapSize_ = Size(static_cast<float>(width), static_cast<float>(height));
  map_.tileSize_ = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
  map_.orientation_ = attribute(root, "orientation");

  TmxReader reader(map_, resourceDirectory_, limits_);
  map_.properties_ = reader.readProperties(root, "the map");
  for (pugi::xml_node element : root.children("tileset")) {
    // Only sets that were accepted count towards the limit, since those with a bad first id are
    // not stored.
    if (map_.tileSets_.size() == limits_.maxTileSets) {
      log("TMX: more than %zu tile sets, the rest is skipped", limits_.maxTileSets);
      break;
    }
    TMXTileSet set;
    if (reader.readTileSet(element, set)) map_.tileSets_.push_back(std::move(set));
  }
  // The file may list sets in any order. A set's range runs up to the next set, so they are put in
  // id order before layers and objects look up gids; sets with equal first ids keep their file
  // order.
  std::stable_sort(map_.tileSets_.begin(), map_.tileSets_.end(),
                   [](const TMXTileSet& a, const TMXTileSet& b) { return a.firstGid < b.firstGid; });
  ParsedLayers parsed;
  reader.readLayerTree(root, Vec2(), 0, parsed);
  // Handed over at the end, once the whole tree has been walked.
  map_.layers_ = std::move(parsed.layers);
  map_.objectGroups_ = std::move(parsed.groups);
  return true;
}

}  // namespace engine
