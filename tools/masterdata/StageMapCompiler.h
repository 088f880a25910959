#pragma once
#include <string>
#include <vector>

#include "Diagnostics.h"

namespace masterdata {

// A stage map as the game will read it, and what the checks learnt about it.
struct CompiledMap {
  std::string document;      // the TMX text stored in the map tables
  std::vector<int> coinIds;  // ascending
  int enemyCount = 0;        // enemies that must be hit to clear the stage
  bool hasCharacterStart = false;
};

// Checks a Tiled map (TMX) against what level loading does with it and prepares it for the
// map tables. Refused: a file that does not parse, tiles that are not 32 x 32, layers in a
// format the game cannot read, tile sets that are not external files in the game's tile-set
// folder, walls with fewer than three points, repeated coin numbers, moving halves without
// a partner, and a map without any enemy. The tile-set references are rewritten relative
// to the tile-set folder, which is where the game resolves them, and the result must read
// cleanly with the game's own map reader.
class StageMapCompiler {
 public:
  // resourcesDir: the game's resource folder; tile sets are in its game_res/tiled.
  explicit StageMapCompiler(std::string resourcesDir);

  bool compileFile(const std::string& path, Diagnostics& diagnostics, CompiledMap* out) const;
  // `path` names the map in messages and is where relative tile-set sources start from.
  bool compileText(const std::string& text, const std::string& path, Diagnostics& diagnostics, CompiledMap* out) const;

 private:
  std::string resourcesDir_;
  std::string tiledDir_;
};

}  // namespace masterdata
