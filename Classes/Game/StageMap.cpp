#include "Game/StageMap.h"

#include <algorithm>
#include <map>

#include "base/Log.h"
#include "tilemap/TMXTiledMap.h"

namespace {

constexpr int kTile = 32;
const char* const kCharacterGid = "1027";
const char* const kEnemyGid = "1032";

// Coin tiles: 1126 + 40 r + 2 c for r, c in 0..9; the coin id is 10 r + c + 1.
int coinIdOfTile(uint32_t gid) {
  if (gid < 1126) return 0;
  const uint32_t offset = gid - 1126;
  const uint32_t row = offset / 40, rest = offset % 40;
  if (row > 9 || rest % 2 != 0 || rest / 2 > 9) return 0;
  return static_cast<int>(10 * row + rest / 2 + 1);
}

bool isMovingType(const std::string& type) {
  return type == "moving" || type == "movingNeedle" || type == "movingRectangle";
}

StagePolygon polygonOf(const engine::ValueMap& object) {
  StagePolygon polygon;
  polygon.position = engine::Vec2(engine::valueAt(object, "x").asFloat(), engine::valueAt(object, "y").asFloat());
  const engine::Value& points = engine::valueAt(object, "points");
  if (points.getType() != engine::Value::Type::kVector) return polygon;
  for (const engine::Value& point : points.asValueVector()) {
    if (point.getType() != engine::Value::Type::kMap) continue;
    const engine::ValueMap& p = point.asValueMap();
    polygon.vertices.emplace_back(static_cast<float>(engine::valueAt(p, "x").asInt()),
                                  -static_cast<float>(engine::valueAt(p, "y").asInt()));
  }
  return polygon;
}

std::string gidText(const engine::ValueMap& object) {
  const engine::Value& gid = engine::valueAt(object, "gid");
  return gid.isNull() ? "" : gid.asString();
}

}  // namespace

std::string StageMap::typeOfObjectGid(const std::string& gid) {
  static const std::map<std::string, std::string> kTypes = {
      {"5", "blackHole"},     {"10", "wind"},         {"15", "wind"},         {"53", "wind"},
      {"59", "wind"},         {"262", "gear"},        {"270", "gear"},        {"280", "gear"},
      {"284", "cannon"},      {"411", "pendulum"},    {"517", "movingNeedle"}, {"522", "movingNeedle"},
      {"578", "movingNeedle"}, {"580", "movingNeedle"}, {kEnemyGid, "enemy"}};
  auto found = kTypes.find(gid);
  return found == kTypes.end() ? "" : found->second;
}

engine::ValueMap StageMap::propertiesOfTile(uint32_t gid) {
  static const std::map<uint32_t, int> kNeedleDirections = {{194, 0}, {196, 2}, {198, 3}, {200, 1}};
  auto needle = kNeedleDirections.find(gid);
  if (needle != kNeedleDirections.end()) {
    return {{"type", engine::Value("needle")}, {"direction", engine::Value(needle->second)}};
  }
  const int coinId = coinIdOfTile(gid);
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
    if (gidText(object) != kCharacterGid) continue;
    hasCharacterPlace = true;
    characterX = static_cast<float>(engine::valueAt(object, "x").asInt() - 16);
  }
}

void StageMap::readTileLayer(const engine::TMXLayer* layer, int mapHeight, const CoinFlags& collected) {
  if (!layer) return;
  for (int column = 0; column < layer->getWidth(); ++column) {
    for (int row = 0; row < layer->getHeight(); ++row) {
      engine::ValueMap properties = propertiesOfTile(layer->getTileGIDAt(column, row));
      if (properties.empty()) continue;
      if (properties.count("coinId")) {
        auto coin = collected.find(std::stoi(properties["coinId"].asString()));
        if (coin != collected.end() && coin->second) continue;
      }
      properties["x"] = engine::Value(column * kTile);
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
      if (isMovingType(engine::valueAt(object, "type").asString())) {
        addMovingHalf(object);
      } else {
        gimmicks.push_back(std::move(object));
      }
      continue;
    }
    const std::string type = engine::valueAt(object, "type").asString();
    if (type == "polygon") {
      walls.push_back(polygonOf(object));
    } else if (type == "windArea") {
      windAreas.emplace_back(object);
    } else if (type == "movingTriggerArea") {
      triggerAreas.emplace_back(object);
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
  std::sort(beforeHalves.begin(), beforeHalves.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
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
  beforeHalves.clear();
  afterHalves.clear();
}
