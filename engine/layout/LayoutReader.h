#pragma once
#include <memory>
#include <string>
#include <vector>
#include <unordered_map>

#include "layout/LayoutFile.h"

namespace engine {

class ActionTimeline;
class Node;
class Scene;

// Builds node trees and timelines from layout files (JSON under names such as
// "title_scene.csb", looked up through FileUtils). Each file is read and parsed once and kept;
// every build after that works from the parsed form. Failures never reach the caller as
// exceptions or null: a clear log line names the file, and an empty node (or an empty
// timeline) stands in for what could not be built.
class LayoutReader {
 public:
  static LayoutReader& getInstance();

  // The parsed file (cached); nullptr and `error` when it cannot be read or is not valid.
  std::shared_ptr<const LayoutFile> load(const std::string& file, std::string* error = nullptr);
  // Parses bytes as if they were `file` and caches them under that name.
  std::shared_ptr<const LayoutFile> loadFromString(const std::string& json, const std::string& file,
                                                   std::string* error = nullptr);
  // A new node tree (autoreleased); its sprite sheets are loaded first.
  Node* createNode(const std::string& file);
  // The file's timeline, ready to play (autoreleased).
  ActionTimeline* createTimeline(const std::string& file);
  // A scene holding the file's node tree, for galleries, tools and tests.
  Scene* createScene(const std::string& file);

  // Loads the sprite sheets the file names (each once).
  static void loadSpriteSheets(const LayoutFile& layout);
  // The picture files a layout names (its nodes' and its instances'), in the order they appear.
  std::vector<std::string> picturesOf(const std::string& file);
  // Starts decoding them on worker threads (TextureCache::decodeAhead), for a screen built soon.
  void decodePicturesAhead(const std::string& file);

  void removeFromCache(const std::string& file) { cache_.erase(file); }
  void clearCache() { cache_.clear(); }
  bool isCached(const std::string& file) const { return cache_.count(file) > 0; }

 private:
  LayoutReader() = default;
  std::unordered_map<std::string, std::shared_ptr<const LayoutFile>> cache_;
};

}  // namespace engine
