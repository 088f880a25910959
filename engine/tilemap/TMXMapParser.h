#pragma once
#include <string>

#include "tilemap/TMXLimits.h"

namespace engine {

class TMXTiledMap;

// Fills a TMXTiledMap from TMX text. The XML walking lives in the source file so that no XML
// library type reaches a header.
class TMXMapParser {
 public:
  TMXMapParser(TMXTiledMap& map, std::string resourceDirectory, const TMXLimits& limits);
  // False, logged, when the text is not a readable map; damaged parts of a readable map are
  // logged and left out.
  bool parse(const std::string& text);

 private:
  TMXTiledMap& map_;
  std::string resourceDirectory_;
  TMXLimits limits_;
};

// The name under which an external tile set is looked up in the resource directory: a name that
// is absolute or climbs out with ".." is reduced to its file name, so map text cannot point the
// reader at files outside that directory.
std::string tileSetResourceName(const std::string& source);

}  // namespace engine
