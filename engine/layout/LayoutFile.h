#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/Value.h"

namespace engine {

// One keyframe: `numbers` for position, scale (x, y), rotation, opacity and colour (r, g, b);
// `flag` for visibility; `text` for a sprite frame (frame name or picture).
struct KeyFrame {
  int frame = 0;
  std::vector<float> numbers;
  bool flag = true;
  std::string text;
};

enum class TrackProperty { kPosition, kScale, kRotation, kOpacity, kVisible, kColor, kSpriteFrame };

struct TimelineTrack {
  std::string node;  // name of the animated node below the timeline's target; "" is the target
  TrackProperty property = TrackProperty::kPosition;
  std::vector<KeyFrame> frames;  // ascending by frame
};

struct AnimationInfo {
  std::string name;
  int startFrame = 0;
  int endFrame = 0;
};

// Frames run at 60 per second; `duration` is the last frame of the timeline.
struct TimelineData {
  int duration = 0;
  std::vector<AnimationInfo> animations;
  std::vector<TimelineTrack> tracks;
  const AnimationInfo* find(const std::string& name) const;
};

struct NodeData {
  std::string type;     // Node, Sprite, ImageView, Text, TextBMFont, Button, CheckBox, Panel, ListView,
                        // PageView, EditBox, DrawNode, ClippingNode, ParticleSystem, Instance
  ValueMap properties;  // everything of the node but its children
  std::vector<NodeData> children;
};

// A parsed layout file: what the reader builds nodes and timelines from, shared by every build.
struct LayoutFile {
  std::string name;
  std::vector<std::string> spriteSheets;
  NodeData root;
  std::shared_ptr<const TimelineData> timeline;
  std::vector<std::string> warnings;  // problems that did not stop the read
};

}  // namespace engine
