#pragma once
#include <string>

#include "Diagnostics.h"

namespace masterdata {

// Reads a compiled stage map with the game's own map reader, against the game's resource
// folder. A map it cannot read, or a part of it that it logs and leaves out (a layer, an
// object, a tile set, tiles no tile set holds), is an error: the game would play the stage
// without it.
class GameMapReaderCheck {
 public:
  explicit GameMapReaderCheck(std::string resourcesDir);
  bool check(const std::string& document, const std::string& path, Diagnostics& diagnostics) const;

 private:
  std::string resourcesDir_;
};

}  // namespace masterdata
