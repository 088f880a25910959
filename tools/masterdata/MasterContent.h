#pragma once
#include <map>
#include <string>

#include "MasterTable.h"
#include "StageMapCompiler.h"

namespace masterdata {

// Everything read from a content folder: every master table of the schema (the map tables
// filled from the stage maps) and the compiled maps by stage id.
struct MasterContent {
  std::map<std::string, MasterTable> tables;
  std::map<long long, CompiledMap> stageMaps;
  std::map<long long, CompiledMap> eventMaps;

  // The table of that name; an empty one when it was not read.
  const MasterTable& table(const std::string& name) const;
};

}  // namespace masterdata
