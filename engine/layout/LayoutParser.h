#pragma once
#include <memory>
#include <string>

#include "base/Geometry.h"
#include "layout/LayoutFile.h"

namespace engine {

// Reads the layout JSON. Fails (nullptr, `error` set) on malformed JSON or a malformed node
// tree; an animation outside the timeline or a bad track is dropped with a warning.
class LayoutParser {
 public:
  static std::shared_ptr<LayoutFile> parse(const std::string& json, const std::string& fileName, std::string& error);
  // Whether a resource name stays below the resource root: relative, no "..", no backslash.
  static bool isSafeResourcePath(const std::string& path);
  // "#RRGGBB" (the "#" optional); false when the text is not such a colour.
  static bool parseHexColor(const std::string& text, Color3B& out);
  static constexpr int kMaxDepth = 64;
};

}  // namespace engine
