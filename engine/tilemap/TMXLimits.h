#pragma once
#include <cstddef>

namespace engine {

// Bounds on what one map may hold. Map text comes from downloaded master data, so every size
// that decides an allocation or a loop is checked against these before it is used.
struct TMXLimits {
  size_t maxDocumentBytes = 8u << 20;       // the TMX text and each external tile set
  size_t maxLayerTiles = 1u << 20;          // width × height of the map and of any one layer
  size_t maxDecompressedBytes = 32u << 20;  // all tile layers of the map together
  size_t maxObjects = 65536;                // all object groups together
  size_t maxPolygonPoints = 4096;           // one polygon or polyline
  size_t maxTileSets = 256;
  size_t maxTemplates = 256;  // distinct object template files
  int maxNesting = 32;        // group layers and class properties
};

}  // namespace engine
