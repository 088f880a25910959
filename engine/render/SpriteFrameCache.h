#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrame;

// Named sprite frames from sprite-sheet plists ("frames": name -> {"frame": "{{x,y},{w,h}}"},
// "metadata": {"textureFileName": picture beside the plist}).
class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();
  // False (and a log line naming the file) when the sheet or its picture cannot be read.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeAllSpriteFrames();

 private:
  SpriteFrameCache() = default;
  std::unordered_map<std::string, SpriteFrame*> frames_;
  std::unordered_map<std::string, std::vector<std::string>> framesByFile_;
};

}  // namespace engine
