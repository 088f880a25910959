#pragma once
#include <string>
#include <vector>

#include "Game/StageAreas.h"
#include "Manager/UserRecords.h"
#include "base/Geometry.h"
#include "base/Value.h"

namespace engine {
class TMXTiledMap;
class TMXLayer;
class TMXObjectGroup;
}  // namespace engine

// A polygon object of a stage map: its map position (pixels, y up, field origin) and its
// vertices relative to that position, y up.
struct StagePolygon {
  int objectId = 0;  // the map object's "id"
  engine::Vec2 position;
  std::vector<engine::Vec2> vertices;
};

// What a stage's tile map places, read without building anything: the character's place,
// the gimmicks' property maps in the order they are added, walls, outlines and the areas the
// frame step tests. Layers that are missing are simply empty here.
struct StageMap {
  bool hasCharacterPlace = false;
  float characterX = 0;  // the place's "x" − 16
  std::vector<engine::ValueMap> gimmicks;
  std::vector<StagePolygon> walls;
  std::vector<StagePolygon> outlines;
  std::vector<WindArea> windAreas;
  std::vector<TriggerArea> triggerAreas;

  // Reads the four layers; coins whose id `collected` marks are left out.
  static StageMap read(const engine::TMXTiledMap& map, const CoinFlags& collected);

  // The gimmick "type" of an objectLayer "gid"; "" for an unlisted gid, "enemy" for 1032
  // (the object keeps its own type).
  static std::string typeOfObjectGid(const std::string& gid);
  // The property map a tileLayer id becomes (without "x" and "y"); empty for ids that place nothing.
  static engine::ValueMap propertiesOfTile(uint32_t gid);

 private:
  void readSystemLayer(const engine::TMXObjectGroup* group);
  void readTileLayer(const engine::TMXLayer* layer, int mapHeight, const CoinFlags& collected);
  void readObjectLayer(const engine::TMXObjectGroup* group);
  void readSurfaceLayer(const engine::TMXObjectGroup* group);
  void addMovingHalf(const engine::ValueMap& object);
  void addPairedHalves();

  // Moving pair halves by group: the latest "before" map, and the "after" destination.
  std::vector<std::pair<std::string, engine::ValueMap>> beforeHalves;
  std::vector<std::pair<std::string, engine::Vec2>> afterHalves;
};
