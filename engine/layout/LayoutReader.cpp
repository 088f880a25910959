/*
 * Turns layout files into parsed trees, and those into nodes, timelines and scenes. Requests by
 * name end up in load, which answers from cache_ or reads the file and passes its text to
 * loadFromString for parsing, logging and caching. Only a successful parse enters the cache, so a
 * name that failed is read again on the next request. Collecting pictures walks the parsed tree
 * alone, so it can run before a screen is built.
 */
#include "layout/LayoutReader.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "layout/ActionTimeline.h"
#include "layout/LayoutParser.h"
#include "layout/NodeBuilder.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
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
    // The flag, not the text, decides: an empty file still goes to the parser and gets the
    // parser's own error.
    std::string json = FileUtils::getInstance().getStringFromFile(file, &ok);
    if (!ok)
      reason = "file not found";
    else
      return loadFromString(json, file, error);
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
  // Replaces an earlier entry of the same name; callers still holding the old layout keep it alive
  // through their shared_ptr.
  cache_[file] = layout;
  return layout;
}

namespace {
bool namesPicture(const std::string& text) {
  // Five characters are enough for the longest ending, ".jpeg". "ui/Title.PNG" is cut to "e.PNG",
  // lowered to "e.png" and matches ".png".
  std::string lower(text.size() >= 5 ? text.substr(text.size() - 5) : text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto endsWith = [&](const char* tail) {
    const size_t n = std::char_traits<char>::length(tail);
    return lower.size() >= n && lower.compare(lower.size() - n, n, tail) == 0;
  };
  return (endsWith(".png") || endsWith(".jpg") || endsWith(".jpeg")) && LayoutParser::isSafeResourcePath(text);
}

// Nested instances are followed as deep as a build follows them; each file once.
constexpr int kMaxInstanceDepth = 16;

void collectPictures(LayoutReader& reader, const NodeData& node, int depth, std::set<std::string>& seen,
                     std::vector<std::string>& out) {
  for (const auto& [key, value] : node.properties) {
    if (value.getType() != Value::Type::kString) continue;
    const std::string text = value.asString();
    if (node.type == "Instance" && key == "file") {
      // The depth is tested first, so a file met at the limit is not marked as seen and can still
      // be followed from a shallower place. Marking before loading is what ends a cycle of
      // instances.
      if (depth < kMaxInstanceDepth && seen.insert(text).second) {
        if (auto inner = reader.load(text)) collectPictures(reader, inner->root, depth + 1, seen, out);
      }
    } else if (namesPicture(text) && seen.insert(text).second) {
      out.push_back(text);
    }
  }
  for (const NodeData& child : node.children) collectPictures(reader, child, depth, seen, out);
}
}  // namespace

std::vector<std::string> LayoutReader::picturesOf(const std::string& file) {
  std::vector<std::string> pictures;
  std::set<std::string> seen{file};
  if (auto layout = load(file)) collectPictures(*this, layout->root, 0, seen, pictures);
  return pictures;
}

void LayoutReader::decodePicturesAhead(const std::string& file) {
  Director::getInstance()->getTextureCache()->decodeAhead(picturesOf(file));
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
  // The sheets must come first, because NodeBuilder looks sprite frames up by name while it
  // builds.
  loadSpriteSheets(*layout);
  return NodeBuilder(file).build(layout->root);
}

ActionTimeline* LayoutReader::createTimeline(const std::string& file) {
  auto layout = load(file);
  // A layout that failed to load is passed on as a null timeline, together with the file name.
  return ActionTimeline::create(layout ? layout->timeline : nullptr, file);
}

Scene* LayoutReader::createScene(const std::string& file) {
  Scene* scene = Scene::create();
  if (scene) scene->addChild(createNode(file));
  return scene;
}

}  // namespace engine
