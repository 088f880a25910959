/*
 * Turns a stage's tile map into plain lists for the play to place. StageMap::read passes one
 * StageMap through a reader per layer, and each reader fills its own fields. A moving gimmick is
 * drawn as two objects sharing a group, so the object layer only collects these halves and
 * addPairedHalves joins them at the end. The gimmicks list therefore holds tiles first, then
 * single objects, then the moving ones sorted by group.
 */
#include "Game/StageMap.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "Game/Gimmick/GimmickCatalog.h"
#include "base/Log.h"
#include "tilemap/TMXTiledMap.h"

namespace {

constexpr int kTile = 32;

bool isMovingType(const std::string& type) {
  return type == "moving" || type == "movingNeedle" || type == "movingRectangle";
}

StagePolygon polygonOf(const engine::ValueMap& object) {
  StagePolygon polygon;
  polygon.objectId = engine::valueAt(object, "id").asInt();
  polygon.position = engine::Vec2(engine::valueAt(object, "x").asFloat(), engine::valueAt(object, "y").asFloat());
  const engine::Value& points = engine::valueAt(object, "points");
  if (points.getType() != engine::Value::Type::kVector) return polygon;
  for (const engine::Value& point : points.asValueVector()) {
    if (point.getType() != engine::Value::Type::kMap) continue;
    const engine::ValueMap& p = point.asValueMap();
    // Points are offsets with y running down, while the polygon's position is y up, so only y is
    // negated: (12, 20) becomes (12, -20).
    polygon.vertices.emplace_back(static_cast<float>(engine::valueAt(p, "x").asInt()),
                                  -static_cast<float>(engine::valueAt(p, "y").asInt()));
  }
  return polygon;
}

engine::Rect rectOf(const engine::ValueMap& object) {
  return engine::Rect(engine::valueAt(object, "x").asFloat(), engine::valueAt(object, "y").asFloat(),
                      engine::valueAt(object, "width").asFloat(), engine::valueAt(object, "height").asFloat());
}

WindArea windAreaOf(const engine::ValueMap& object) {
  return WindArea{rectOf(object),
                  engine::Vec2(engine::valueAt(object, "windImpulseX").asFloat(),
                               engine::valueAt(object, "windImpulseY").asFloat()),
                  engine::valueAt(object, "id").asInt()};
}

TriggerArea triggerAreaOf(const engine::ValueMap& object) {
  return TriggerArea{rectOf(object), engine::valueAt(object, "group").asString(),
                     engine::valueAt(object, "isTriggered").asBool(), engine::valueAt(object, "id").asInt()};
}

std::string gidText(const engine::ValueMap& object) {
  const engine::Value& gid = engine::valueAt(object, "gid");
  return gid.isNull() ? "" : gid.asString();
}

// The gid a text names; 0 (no tile) for anything but plain decimal digits.
uint32_t gidOf(const std::string& text) {
  // Ten digits are enough for the largest uint32_t, 4294967295, and keep std::stoull from
  // overflowing. A ten-digit value above that, such as 9999999999, is caught after parsing and
  // also gives 0.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const unsigned long long value = std::stoull(text);
  return value > UINT32_MAX ? 0 : static_cast<uint32_t>(value);
}

}  // namespace

std::string StageMap::typeOfObjectGid(const std::string& gid) {
  const uint32_t number = gidOf(gid);
  // The enemy gid lists the object, which keeps its own "type".
  if (number == GimmickCatalog::kEnemyGid) return "enemy";
  return GimmickCatalog::typeOfObjectGid(number);
}

engine::ValueMap StageMap::propertiesOfTile(uint32_t gid) {
  // Direction 0 is valid, so only a negative result means that the tile is no needle; coin ids lie
  // above 0.
  const int direction = GimmickCatalog::needleDirectionOfTile(gid);
  if (direction >= 0) return {{"type", engine::Value("needle")}, {"direction", engine::Value(direction)}};
  const int coinId = GimmickCatalog::coinIdOfTile(gid);
  if (coinId > 0) return {{"type", engine::Value("coin")}, {"coinId", engine::Value(std::to_string(coinId))}};
  return {};
}

StageMap StageMap::read(const engine::TMXTiledMap& map, const CoinFlags& collected) {
  StageMap stage;
  stage.readSystemLayer(map.getObjectGroup("systemLayer"));
  stage.readTileLayer(map.getLayer("tileLayer"), static_cast<int>(map.getMapSize().height), collected);
  stage.readObjectLayer(map.getObjectGroup("objectLayer"));
  stage.readSurfaceLayer(map.getObjectGroup("surfaceLayer"));
  stage.addPairedHalves();
  return stage;
}

void StageMap::readSystemLayer(const engine::TMXObjectGroup* group) {
  if (!group) return;
  for (const engine::Value& value : group->getObjects()) {
    const engine::ValueMap& object = value.asValueMap();
    if (gidOf(gidText(object)) != GimmickCatalog::kCharacterGid) continue;
    // The loop goes on after a match, so with several character objects the last one decides.
    hasCharacterPlace = true;
    characterX = static_cast<float>(engine::valueAt(object, "x").asInt() - 16);
  }
}

void StageMap::readTileLayer(const engine::TMXLayer* layer, int mapHeight, const CoinFlags& collected) {
  if (!layer) return;
  // Going column by column fixes the order in gimmicks: left to right, and top to bottom within a
  // column.
  for (int column = 0; column < layer->getWidth(); ++column) {
    for (int row = 0; row < layer->getHeight(); ++row) {
      engine::ValueMap properties = propertiesOfTile(layer->getTileGIDAt(column, row));
      if (properties.empty()) continue;
      if (properties.count("coinId")) {
        auto coin = collected.find(std::stoi(properties["coinId"].asString()));
        // Only a coin marked true is skipped; an id missing from the flags counts as not
        // collected.
        if (coin != collected.end() && coin->second) continue;
      }
      properties["x"] = engine::Value(column * kTile);
      // Rows count from the top but positions from the bottom: with a map height of 20, row 0 gets
      // y 608 and row 19 gets y 0.
      properties["y"] = engine::Value((mapHeight - row - 1) * kTile);
      gimmicks.push_back(std::move(properties));
    }
  }
}

void StageMap::readObjectLayer(const engine::TMXObjectGroup* group) {
  if (!group) return;
  for (const engine::Value& value : group->getObjects()) {
    engine::ValueMap object = value.asValueMap();
    const std::string listed = typeOfObjectGid(gidText(object));
    if (!listed.empty()) {
      if (listed != "enemy") object["type"] = engine::Value(listed);
      // Tested after the override above, so an enemy whose own type is a moving one is paired as
      // well.
      if (isMovingType(engine::valueAt(object, "type").asString())) {
        addMovingHalf(object);
      } else {
        gimmicks.push_back(std::move(object));
      }
      continue;
    }
    // Objects without a listed gid are sorted by their own type, and other types are dropped. Of
    // the moving types just movingRectangle is accepted here; the other two need a listed gid.
    const std::string type = engine::valueAt(object, "type").asString();
    if (type == "polygon") {
      walls.push_back(polygonOf(object));
    } else if (type == "windArea") {
      windAreas.push_back(windAreaOf(object));
    } else if (type == "movingTriggerArea") {
      triggerAreas.push_back(triggerAreaOf(object));
    } else if (type == "movingRectangle") {
      addMovingHalf(object);
    }
  }
}

void StageMap::readSurfaceLayer(const engine::TMXObjectGroup* group) {
  if (!group) return;
  for (const engine::Value& value : group->getObjects()) {
    const engine::ValueMap& object = value.asValueMap();
    if (engine::valueAt(object, "type").asString() == "polygon") outlines.push_back(polygonOf(object));
  }
}

// Files one half of a moving pair under its group. The "before" object is kept whole because it
// becomes the gimmick, while "after" gives just its position. A later half with the same group and
// state replaces the earlier one, so a group occurs once per list; any other state is ignored.
void StageMap::addMovingHalf(const engine::ValueMap& object) {
  const std::string group = engine::valueAt(object, "group").asString();
  const std::string state = engine::valueAt(object, "state").asString();
  auto sameGroup = [&group](const auto& entry) { return entry.first == group; };
  if (state == "before") {
    auto found = std::find_if(beforeHalves.begin(), beforeHalves.end(), sameGroup);
    if (found != beforeHalves.end()) {
      found->second = object;
    } else {
      beforeHalves.emplace_back(group, object);
    }
  } else if (state == "after") {
    const engine::Vec2 destination(engine::valueAt(object, "x").asFloat(), engine::valueAt(object, "y").asFloat());
    auto found = std::find_if(afterHalves.begin(), afterHalves.end(), sameGroup);
    if (found != afterHalves.end()) {
      found->second = destination;
    } else {
      afterHalves.emplace_back(group, destination);
    }
  }
}

void StageMap::addPairedHalves() {
  // Groups compare as text, so "10" comes before "2". Sorting makes the result independent of the
  // object order in the map.
  std::sort(beforeHalves.begin(), beforeHalves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& before : beforeHalves) {
    auto after = std::find_if(afterHalves.begin(), afterHalves.end(),
                              [&before](const auto& entry) { return entry.first == before.first; });
    if (after == afterHalves.end()) {
      engine::log("StageMap: moving group \"%s\" has no \"after\" half; not placed", before.first.c_str());
      continue;
    }
    before.second["destinationX"] = engine::Value(after->second.x);
    before.second["destinationY"] = engine::Value(after->second.y);
    gimmicks.push_back(std::move(before.second));
  }
  // An "after" half that found no "before" is dropped here without a log line.
  beforeHalves.clear();
  afterHalves.clear();
}
