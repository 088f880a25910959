/*
 * Tries a compiled map on the engine's own reader and turns what the reader logs into errors. For
 * the length of one read it points the engine's search paths at the resource folder and catches
 * its log lines, then puts the log sink back.
 */
#include "GameMapReaderCheck.h"

#include <filesystem>
#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "tilemap/TMXTiledMap.h"

namespace masterdata {

// The engine resolves search paths from where the game runs, not from here.
GameMapReaderCheck::GameMapReaderCheck(std::string resourcesDir)
    : resourcesDir_(std::filesystem::absolute(resourcesDir).lexically_normal().string()) {}

bool GameMapReaderCheck::check(const std::string& document, const std::string& path, Diagnostics& diagnostics) const {
  engine::FileUtils::getInstance().setSearchPaths({resourcesDir_});
  std::vector<std::string> complaints;
  // The sink writes to a local list by reference, so the previous one must be restored before this
  // method returns. Lines without the "TMX:" prefix are dropped.
  engine::LogSink previous = engine::setLogSink([&complaints](const std::string& line) {
    if (line.compare(0, 4, "TMX:") == 0) complaints.push_back(line);
  });
  engine::setLogToStderr(false);
  // Only whether a map came back is kept, so nothing here refers to it after the pool is cleared.
  bool read = engine::TMXTiledMap::createWithXML(document, "game_res/tiled") != nullptr;
  engine::setLogToStderr(true);
  engine::setLogSink(previous);
  engine::AutoreleasePool::getInstance().clear();

  for (const std::string& line : complaints) diagnostics.error(path, 0, "the game's map reader: " + line);
  // A failure without a logged reason still needs an error, or the caller would get false with
  // nothing reported.
  if (!read && complaints.empty()) diagnostics.error(path, 0, "the game's map reader cannot read the map");
  return read && complaints.empty();
}

}  // namespace masterdata
