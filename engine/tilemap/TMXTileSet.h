#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "base/Geometry.h"
#include "base/Value.h"

namespace engine {

// One tile set of a map, inline or read from an external .tsx file.
struct TMXTileSet {
  std::string name;
  std::string source;  // the external file as the map names it; empty for inline sets
  uint32_t firstGid = 1;
  // 0 when neither the set nor its image tells (an external file that could not be read):
  // such a set is taken to reach up to the next set's first id.
  uint32_t tileCount = 0;
  Size tileSize;
  int spacing = 0;
  int margin = 0;
  int columns = 0;
  std::string imageSource;
  Size imageSize;
  std::map<uint32_t, ValueMap> tileProperties;  // by local tile id
};

}  // namespace engine
