#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/Value.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXLimits.h"
#include "tilemap/TMXObjectGroup.h"
#include "tilemap/TMXTileSet.h"

namespace engine {

// A TMX tile map read for its data: tile layers, object groups, tile sets and properties.
// Group layers are flattened into the lists in document order. Damaged parts (a layer with bad
// data, an object with bad geometry or an unknown tile id) are logged and left out; only a
// document that cannot be read as a map at all gives no map.
class TMXTiledMap : public Ref {
 public:
  // External tile sets named by the map are looked up as resourceDirectory + "/" + name through
  // the resource search paths.
  static TMXTiledMap* createWithXML(const std::string& tmxText, const std::string& resourceDirectory,
                                    const TMXLimits& limits = TMXLimits());
  // Reads the file through the resource search paths; tile sets are looked up beside it.
  static TMXTiledMap* create(const std::string& tmxFile, const TMXLimits& limits = TMXLimits());

  // In tiles.
  const Size& getMapSize() const { return mapSize_; }
  // In pixels.
  const Size& getTileSize() const { return tileSize_; }
  const std::string& getOrientation() const { return orientation_; }
  const ValueMap& getProperties() const { return properties_; }
  const Value& getProperty(const std::string& name) const { return valueAt(properties_, name); }

  // The first layer or group of that name, or nullptr.
  TMXLayer* getLayer(const std::string& name) const;
  TMXObjectGroup* getObjectGroup(const std::string& name) const;
  const std::vector<std::unique_ptr<TMXLayer>>& getLayers() const { return layers_; }
  const std::vector<std::unique_ptr<TMXObjectGroup>>& getObjectGroups() const { return objectGroups_; }
  const std::vector<TMXTileSet>& getTileSets() const { return tileSets_; }
  // The tile set holding a global id (flag bits ignored), or nullptr.
  const TMXTileSet* getTileSetForGID(uint32_t gid) const;
  // The custom properties of a tile; empty when it has none.
  ValueMap getPropertiesForGID(uint32_t gid) const;

  bool init() { return true; }

 private:
  friend class TMXMapParser;

  Size mapSize_;
  Size tileSize_;
  std::string orientation_;
  ValueMap properties_;
  std::vector<TMXTileSet> tileSets_;  // ascending first id
  std::vector<std::unique_ptr<TMXLayer>> layers_;
  std::vector<std::unique_ptr<TMXObjectGroup>> objectGroups_;
};

}  // namespace engine
