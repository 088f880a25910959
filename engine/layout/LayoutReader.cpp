/*
 * Hands out parsed layouts and builds nodes, timelines and scenes from them. A request goes
 * through load, which answers from the cache or reads the file and passes its text to
 * loadFromString to be parsed, logged and stored. For a node tree the sprite sheets are loaded
 * next and a NodeBuilder does the rest. A failed file is not cached, so the next request tries it
 * again.
 */
#include "layout/LayoutReader.h"

#include "base/FileUtils.h"
#include "base/Log.h"
#include "layout/ActionTimeline.h"
#include "layout/LayoutParser.h"
#include "layout/NodeBuilder.h"
#include "render/SpriteFrameCache.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace engine {

LayoutReader& LayoutReader::getInstance() {
  static LayoutReader* reader = new LayoutReader();  // lives for the process
  return *reader;
}

std::shared_ptr<const LayoutFile> LayoutReader::load(const std::string& file, std::string* error) {
  auto cached = cache_.find(file);
  if (cached != cache_.end()) return cached->second;
  std::string reason;
  std::shared_ptr<const LayoutFile> layout;
  if (!LayoutParser::isSafeResourcePath(file)) {
    reason = "refused: the name leaves the resource root";
  } else {
    bool ok = false;
    std::string json = FileUtils::getInstance().getStringFromFile(file, &ok);
    if (!ok) reason = "file not found";
    else return loadFromString(json, file, error);
  }
  log("layout %s: %s", file.c_str(), reason.c_str());
  if (error) *error = reason;
  return nullptr;
}

std::shared_ptr<const LayoutFile> LayoutReader::loadFromString(const std::string& json, const std::string& file,
                                                               std::string* error) {
  std::string reason;
  std::shared_ptr<const LayoutFile> layout = LayoutParser::parse(json, file, reason);
  if (!layout) {
    log("layout %s: %s", file.c_str(), reason.c_str());
    if (error) *error = reason;
    return nullptr;
  }
  for (const std::string& warning : layout->warnings) log("layout %s: %s", file.c_str(), warning.c_str());
  // Replaces an earlier entry of the same name. Code still holding the old layout keeps it alive
  // through its shared_ptr.
  cache_[file] = layout;
  return layout;
}

void LayoutReader::loadSpriteSheets(const LayoutFile& layout) {
  for (const std::string& sheet : layout.spriteSheets) {
    if (!LayoutParser::isSafeResourcePath(sheet)) {
      log("layout %s: refused sprite sheet \"%s\" (outside the resource root)", layout.name.c_str(), sheet.c_str());
      continue;
    }
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
  }
}

Node* LayoutReader::createNode(const std::string& file) {
  auto layout = load(file);
  if (!layout) return Node::create();
  // Sheets come first because buildSprite looks its frames up in SpriteFrameCache. Holding
  // `layout` here also keeps the tree alive if the cache entry is removed during the build.
  loadSpriteSheets(*layout);
  return NodeBuilder(file).build(layout->root);
}

ActionTimeline* LayoutReader::createTimeline(const std::string& file) {
  auto layout = load(file);
  // Timelines made from the same cached file are given the same constant TimelineData.
  return ActionTimeline::create(layout ? layout->timeline : nullptr, file);
}

Scene* LayoutReader::createScene(const std::string& file) {
  Scene* scene = Scene::create();
  if (scene) scene->addChild(createNode(file));
  return scene;
}

}  // namespace engine
