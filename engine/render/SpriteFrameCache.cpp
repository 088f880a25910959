/*
 * Loads sprite sheets into a map from frame name to frame, holding one reference per entry until
 * it is replaced or removed. A second map lists the names each sheet added: it tells whether a
 * sheet is already loaded and which names to drop with it. Names are shared by all sheets, so a
 * later frame takes the place of an earlier one.
 */
#include "render/SpriteFrameCache.h"

#include <cstdio>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/SpriteFrame.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace engine {

namespace {
// "{{x,y},{w,h}}" as written in sheets.
bool parseRect(const std::string& text, Rect& out) {
  float x, y, w, h;
  // Spaces in the format match any run of white space, or none: "{{2,4},{30,16}}" and "{{2, 4},
  // {30, 16}}" both give x 2, y 4, w 30, h 16.
  if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
  out = Rect(x, y, w, h);
  return w > 0 && h > 0;
}

std::string besidePlist(const std::string& plist, const std::string& picture) {
  // "ui/icons.plist" with "icons.png" gives "ui/icons.png"; without a slash the picture's name is
  // used as it is.
  size_t slash = plist.find_last_of('/');
  return slash == std::string::npos ? picture : plist.substr(0, slash + 1) + picture;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();  // never destroyed: frames outlive static order
  return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  if (isSpriteFramesWithFileLoaded(plist)) return true;
  ValueMap sheet = FileUtils::getInstance().getValueMapFromFile(plist);
  const ValueMap& frames = valueAt(sheet, "frames").asValueMap();
  if (frames.empty()) {
    log("SpriteFrameCache: %s: no frames", plist.c_str());
    return false;
  }
  std::string picture = valueAt(valueAt(sheet, "metadata").asValueMap(), "textureFileName").asString();
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(besidePlist(plist, picture));
  if (!texture) {
    log("SpriteFrameCache: %s: picture %s missing", plist.c_str(), picture.c_str());
    return false;
  }
  // This creates the entry that marks the sheet as loaded, so it comes after the failure returns:
  // a sheet that failed can be tried again.
  std::vector<std::string>& names = framesByFile_[plist];
  for (const auto& [name, entry] : frames) {
    Rect rect;
    if (!parseRect(valueAt(entry.asValueMap(), "frame").asString(), rect)) {
      log("SpriteFrameCache: %s: frame %s has no rectangle", plist.c_str(), name.c_str());
      continue;
    }
    addSpriteFrame(SpriteFrame::create(texture, rect), name);
    names.push_back(name);
  }
  return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return framesByFile_.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Retained before the old entry is released, so adding a frame again under its own name cannot
  // destroy it.
  frame->retain();
  auto it = frames_.find(name);
  if (it != frames_.end()) it->second->release();
  frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  // The pointer is lent: a caller that needs it beyond the entry's removal must retain it.
  return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto file = framesByFile_.find(plist);
  if (file == framesByFile_.end()) return;
  for (const std::string& name : file->second) {
    auto it = frames_.find(name);
    if (it == frames_.end()) continue;
    it->second->release();
    frames_.erase(it);
  }
  framesByFile_.erase(file);
}

void SpriteFrameCache::removeAllSpriteFrames() {
  for (auto& [name, frame] : frames_) frame->release();
  frames_.clear();
  framesByFile_.clear();
}

}  // namespace engine
