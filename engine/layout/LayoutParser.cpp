/*
 * Reads the JSON text of a layout into a LayoutFile: a tree of typed nodes, sprite sheet names and
 * a timeline. Problems in the node tree stop the read with an error and a null result, while a bad
 * animation, track or keyframe is left out and noted in the warnings. Timeline values are
 * converted to Value first and checked against the duration, so the tracks that remain have the
 * number counts, ascending order and at least one keyframe that playback relies on.
 */
#include "layout/LayoutParser.h"

#include "base/BoundedJson.h"

#include <picojson.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace engine {

namespace {

const std::set<std::string>& knownTypes() {
  static const std::set<std::string> types{"Node",    "Sprite",   "ImageView",    "Text",           "TextBMFont",
                                           "Button",  "CheckBox", "Panel",        "ListView",       "PageView",
                                           "EditBox", "DrawNode", "ClippingNode", "ParticleSystem", "Instance"};
  return types;
}

Value toValue(const picojson::value& v) {
  if (v.is<bool>()) return Value(v.get<bool>());
  // Integers are tested before doubles because picojson also answers true to is<double>() for an
  // integer, which would lose the distinction that Value keeps.
  if (v.is<int64_t>()) return Value(static_cast<long long>(v.get<int64_t>()));
  if (v.is<double>()) return Value(v.get<double>());
  if (v.is<std::string>()) return Value(v.get<std::string>());
  if (v.is<picojson::array>()) {
    ValueVector out;
    for (const auto& item : v.get<picojson::array>()) out.push_back(toValue(item));
    return Value(std::move(out));
  }
  if (v.is<picojson::object>()) {
    ValueMap out;
    for (const auto& [key, item] : v.get<picojson::object>()) out[key] = toValue(item);
    return Value(std::move(out));
  }
  // JSON null becomes an empty Value.
  return Value();
}

// Fills `out` depth first and stops at the first fault, leaving its message in `error`. The root
// has depth 0, so a node at depth kMaxDepth is still accepted. `out` may be partly filled on
// failure.
bool parseNode(const picojson::value& json, NodeData& out, int depth, std::string& error) {
  if (depth > LayoutParser::kMaxDepth) return error = "node tree nested too deeply", false;
  if (!json.is<picojson::object>()) return error = "a node is not an object", false;
  const auto& object = json.get<picojson::object>();
  auto type = object.find("type");
  if (type == object.end() || !type->second.is<std::string>()) return error = "a node has no type", false;
  out.type = type->second.get<std::string>();
  if (!knownTypes().count(out.type)) return error = "unknown node type \"" + out.type + "\"", false;
  for (const auto& [key, value] : object) {
    // Children get their own NodeData; every other key, "type" included, is kept as a property.
    if (key == "children") continue;
    out.properties[key] = toValue(value);
  }
  auto children = object.find("children");
  if (children == object.end()) return true;
  if (!children->second.is<picojson::array>()) return error = "\"children\" is not a list", false;
  for (const auto& child : children->second.get<picojson::array>()) {
    // The child is added first and filled in place, which avoids copying its subtree. The
    // recursion only grows the child's own list, so the reference to it stays valid.
    out.children.emplace_back();
    if (!parseNode(child, out.children.back(), depth + 1, error)) return false;
  }
  return true;
}

bool parseProperty(const std::string& name, TrackProperty& out) {
  static const std::pair<const char*, TrackProperty> kNames[] = {
      {"position", TrackProperty::kPosition}, {"scale", TrackProperty::kScale},
      {"rotation", TrackProperty::kRotation}, {"opacity", TrackProperty::kOpacity},
      {"visible", TrackProperty::kVisible},   {"color", TrackProperty::kColor},
      {"frame", TrackProperty::kSpriteFrame}};
  for (const auto& [key, property] : kNames) {
    if (name == key) return out = property, true;
  }
  return false;
}

// Colour channels are stored as floats from 0 to 255, so they can be interpolated like the other
// numbers.
bool parseColorText(const std::string& text, std::vector<float>& out) {
  Color3B c;
  if (!LayoutParser::parseHexColor(text, c)) return false;
  out = {float(c.r), float(c.g), float(c.b)};
  return true;
}

// Checks a value against its property and stores it in the one KeyFrame field that property uses.
// The lengths set here matter: applyTrack reads two numbers for position and scale, one for
// rotation and opacity, and three for colour, without checking.
bool parseKeyValue(const Value& value, TrackProperty property, KeyFrame& key) {
  switch (property) {
    case TrackProperty::kPosition:
    case TrackProperty::kScale: {
      const ValueVector& pair = value.asValueVector();
      if (pair.size() != 2) return false;
      key.numbers = {pair[0].asFloat(), pair[1].asFloat()};
      return true;
    }
    case TrackProperty::kRotation:
    case TrackProperty::kOpacity:
      // A whole number arrives as kInt and a fraction as kFloat, so both are accepted.
      if (value.getType() != Value::Type::kInt && value.getType() != Value::Type::kFloat) return false;
      key.numbers = {value.asFloat()};
      return true;
    case TrackProperty::kVisible:
      if (value.getType() != Value::Type::kBool) return false;
      key.flag = value.asBool();
      return true;
    case TrackProperty::kColor:
      return parseColorText(value.asString(), key.numbers);
    case TrackProperty::kSpriteFrame:
      key.text = value.asString();
      return !key.text.empty();
  }
  return false;
}

// Needs timeline.duration to be set already, since keyframes are checked against it. An unknown
// property drops the whole track, a bad keyframe only itself.
void parseTrack(const ValueMap& json, TimelineData& timeline, std::vector<std::string>& warnings) {
  TimelineTrack track;
  track.node = valueAt(json, "node").asString();
  const std::string property = valueAt(json, "property").asString();
  if (!parseProperty(property, track.property)) {
    warnings.push_back("track of \"" + track.node + "\": unknown property \"" + property + "\"");
    return;
  }
  for (const Value& frame : valueAt(json, "frames").asValueVector()) {
    KeyFrame key;
    key.frame = valueAt(frame.asValueMap(), "frame").asInt();
    if (key.frame < 0 || key.frame > timeline.duration ||
        !parseKeyValue(valueAt(frame.asValueMap(), "value"), track.property, key)) {
      warnings.push_back("track \"" + track.node + "\" " + property + ": bad keyframe at frame " +
                         std::to_string(key.frame));
      continue;
    }
    track.frames.push_back(key);
  }
  // Sampling depends on ascending frames. The stable sort keeps keyframes of the same frame in
  // file order, so for visibility and pictures the later one wins.
  std::stable_sort(track.frames.begin(), track.frames.end(),
                   [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
  // A track without keyframes is dropped because sampling reads the first one unconditionally.
  if (!track.frames.empty()) timeline.tracks.push_back(std::move(track));
}

std::shared_ptr<TimelineData> parseTimeline(const ValueMap& json, std::vector<std::string>& warnings) {
  auto timeline = std::make_shared<TimelineData>();
  // Set before the animations and tracks, whose limits depend on it; a negative duration becomes
  // 0.
  timeline->duration = std::max(0, valueAt(json, "duration").asInt());
  for (const Value& entry : valueAt(json, "animations").asValueVector()) {
    AnimationInfo info{valueAt(entry.asValueMap(), "name").asString(), valueAt(entry.asValueMap(), "start").asInt(),
                       valueAt(entry.asValueMap(), "end").asInt()};
    // With a duration of 60, the range 30-70 is refused, while 60-60 is a valid animation of one
    // frame.
    if (info.name.empty() || info.startFrame < 0 || info.endFrame < info.startFrame ||
        info.endFrame > timeline->duration) {
      warnings.push_back("animation \"" + info.name + "\" (" + std::to_string(info.startFrame) + "-" +
                         std::to_string(info.endFrame) + ") lies outside the timeline (0-" +
                         std::to_string(timeline->duration) + ")");
      continue;
    }
    timeline->animations.push_back(info);
  }
  for (const Value& track : valueAt(json, "tracks").asValueVector())
    parseTrack(track.asValueMap(), *timeline, warnings);
  return timeline;
}

}  // namespace

// Returns the first match when names repeat. The pointer goes into `animations`, so it holds only
// while that list is unchanged.
const AnimationInfo* TimelineData::find(const std::string& name) const {
  for (const AnimationInfo& info : animations) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

// Takes six hex digits with or without '#', and leaves `out` untouched on failure. "#FF8000" is
// read as 0xFF8000 and split by the shifts into 255, 128 and 0.
bool LayoutParser::parseHexColor(const std::string& text, Color3B& out) {
  std::string hex = text;
  hex.erase(std::remove(hex.begin(), hex.end(), '#'), hex.end());
  // The digits are checked here because strtoul would accept a sign or spaces and stop quietly at
  // a bad character.
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  const unsigned long n = std::strtoul(hex.c_str(), nullptr, 16);
  out = Color3B(uint8_t((n >> 16) & 0xFF), uint8_t((n >> 8) & 0xFF), uint8_t(n & 0xFF));
  return true;
}

// Accepts relative paths with forward slashes and no ".." part. Whole parts are compared, so
// "a/../b" is refused but "a..b/c" passes.
bool LayoutParser::isSafeResourcePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
    return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    // Steps past the slash; after the last part this exceeds the path's size and ends the loop.
    start = end + 1;
  }
  return true;
}

// Node trees nest two JSON levels a node; this allows trees far deeper than any screen.
constexpr size_t kMaxLayoutNesting = 256;

std::shared_ptr<LayoutFile> LayoutParser::parse(const std::string& json, const std::string& fileName,
                                                std::string& error) {
  picojson::value document;
  std::string parseError = BoundedJson::parse(json, &document, kMaxLayoutNesting);
  if (!parseError.empty()) {
    // Only the first line of the parser's message is kept.
    error = "not valid JSON: " + parseError.substr(0, parseError.find('\n'));
    return nullptr;
  }
  if (!document.is<picojson::object>()) return error = "the document is not an object", nullptr;
  const auto& object = document.get<picojson::object>();
  auto file = std::make_shared<LayoutFile>();
  file->name = fileName;
  auto root = object.find("root");
  if (root == object.end()) return error = "no \"root\" node", nullptr;
  if (!parseNode(root->second, file->root, 0, error)) return nullptr;
  auto sheets = object.find("spriteSheets");
  if (sheets != object.end()) {
    for (const Value& sheet : toValue(sheets->second).asValueVector()) file->spriteSheets.push_back(sheet.asString());
  }
  auto timeline = object.find("timeline");
  // Without a "timeline" entry the file gets an empty one, so a parsed file's timeline is never
  // null.
  file->timeline = timeline == object.end() ? std::make_shared<TimelineData>()
                                            : parseTimeline(toValue(timeline->second).asValueMap(), file->warnings);
  return file;
}

}  // namespace engine
