/*
 * Builds a map from TMX text or a file and answers lookups on the result. create reads the file
 * and passes its text and directory to createWithXML, where the parser fills the new map. The
 * lookups are linear scans that return null or an empty map when nothing matches.
 */
#include "tilemap/TMXTiledMap.h"

#include "base/FileUtils.h"
#include "base/Log.h"
#include "tilemap/TMXMapParser.h"

namespace engine {

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxText, const std::string& resourceDirectory,
                                        const TMXLimits& limits) {
  auto* map = createRef<TMXTiledMap>();
  if (!map) return nullptr;
  TMXMapParser parser(*map, resourceDirectory, limits);
  if (!parser.parse(tmxText)) return nullptr;  // the pool releases the half-read map
  return map;
}

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile, const TMXLimits& limits) {
  bool ok = false;
  std::string text = FileUtils::getInstance().getStringFromFile(tmxFile, &ok);
  if (!ok) {
    log("TMX: cannot read \"%s\"", tmxFile.c_str());
    return nullptr;
  }
  // "maps/a.tmx" gives the directory "maps"; a name without a slash gives an empty one.
  size_t slash = tmxFile.find_last_of('/');
  return createWithXML(text, slash == std::string::npos ? "" : tmxFile.substr(0, slash), limits);
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
  for (const auto& layer : layers_) {
    if (layer->getLayerName() == name) return layer.get();
  }
  return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
  for (const auto& group : objectGroups_) {
    if (group->getGroupName() == name) return group.get();
  }
  return nullptr;
}

const TMXTileSet* TMXTiledMap::getTileSetForGID(uint32_t gid) const {
  gid &= ~TMXLayer::kFlagsMask;
  if (gid == 0) return nullptr;
  // Walking backwards finds the last set starting at or below gid, which relies on ascending first
  // ids. With sets at 1 (10 tiles) and 101, gid 50 falls in the gap and gives null.
  for (size_t i = tileSets_.size(); i-- > 0;) {
    const TMXTileSet& set = tileSets_[i];
    if (gid < set.firstGid) continue;
    if (set.tileCount == 0 || gid - set.firstGid < set.tileCount) return &set;
    return nullptr;
  }
  return nullptr;
}

ValueMap TMXTiledMap::getPropertiesForGID(uint32_t gid) const {
  const TMXTileSet* set = getTileSetForGID(gid);
  if (!set) return ValueMap();
  // Properties are keyed by local id, so the flags must be masked here too: gid 105 in a set
  // starting at 101 looks up 4.
  auto it = set->tileProperties.find((gid & ~TMXLayer::kFlagsMask) - set->firstGid);
  return it == set->tileProperties.end() ? ValueMap() : it->second;
}

}  // namespace engine
