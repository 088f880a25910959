/*
 * Runs a compiled map through the engine's own map reader and turns what that reader logs, and
 * what the stage's limits reject, into errors. The engine's search path, log sink and autorelease
 * pool are global, so check sets up the first two, reads, and then puts the sink back and empties
 * the pool.
 */
#include "GameMapReaderCheck.h"

#include <filesystem>
#include <vector>

#include "Game/StageBounds.h"
#include "Game/StageMap.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "tilemap/TMXTiledMap.h"

namespace masterdata {

// The engine resolves search paths from where the game runs, not from here.
GameMapReaderCheck::GameMapReaderCheck(std::string resourcesDir)
    : resourcesDir_(std::filesystem::absolute(resourcesDir).lexically_normal().string()) {}

bool GameMapReaderCheck::check(const std::string& document, const std::string& path, Diagnostics& diagnostics,
                               const LineOfObject& lineOf) const {
  engine::FileUtils::getInstance().setSearchPaths({resourcesDir_});
  std::vector<std::string> complaints;
  // The sink writes into a local vector, so the previous one must be back in place before check
  // returns.
  engine::LogSink previous = engine::setLogSink([&complaints](const std::string& line) {
    if (line.compare(0, 4, "TMX:") == 0) complaints.push_back(line);
  });
  engine::setLogToStderr(false);
  engine::RefPtr<engine::TMXTiledMap> map(engine::TMXTiledMap::createWithXML(document, "game_res/tiled"));
  engine::setLogToStderr(true);
  engine::setLogSink(previous);

  for (const std::string& line : complaints) diagnostics.error(path, 0, "the game's map reader: " + line);
  // A failed read that logged its reason has already been reported above.
  if (!map && complaints.empty()) diagnostics.error(path, 0, "the game's map reader cannot read the map");
  const bool read = static_cast<bool>(map);
  bool inBounds = true;
  if (read) {
    for (const StageBounds::Fault& fault : StageBounds::faultsOf(StageMap::read(*map, {}))) {
      const int line = fault.objectId && lineOf ? lineOf(fault.objectId) : 0;
      diagnostics.error(path, line, fault.message);
      inBounds = false;
    }
  }
  map.reset();
  engine::AutoreleasePool::getInstance().clear();
  return read && complaints.empty() && inBounds;
}

}  // namespace masterdata
