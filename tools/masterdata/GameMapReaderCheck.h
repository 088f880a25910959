#pragma once
#include <functional>
#include <string>

#include "Diagnostics.h"

namespace masterdata {

// Reads a compiled stage map with the game's own map reader, against the game's resource
// folder. A map it cannot read, or a part of it that it logs and leaves out (a layer, an
// object, a tile set, tiles no tile set holds), is an error: the game would play the stage
// without it. So is what level loading would leave out for lying outside the field or for
// being past the number of things a stage may hold.
class GameMapReaderCheck {
 public:
  // The line of the map object with a given id in the file (0 when unknown).
  using LineOfObject = std::function<int(int objectId)>;

  explicit GameMapReaderCheck(std::string resourcesDir);
  bool check(const std::string& document, const std::string& path, Diagnostics& diagnostics,
             const LineOfObject& lineOf = nullptr) const;

 private:
  std::string resourcesDir_;
};

}  // namespace masterdata
