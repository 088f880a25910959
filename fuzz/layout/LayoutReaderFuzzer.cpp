#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "base/Ref.h"
#include "layout/ActionTimeline.h"
#include "layout/LayoutReader.h"
#include "scene/Director.h"
#include "scene/Node.h"

// Arbitrary bytes as a layout file: parsed, built into nodes and its timeline played a frame.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  engine::LayoutReader& reader = engine::LayoutReader::getInstance();
  reader.clearCache();
  const std::string json(reinterpret_cast<const char*>(data), size);
  if (auto layout = reader.loadFromString(json, "fuzz.csb")) {
    engine::Node* node = reader.createNode("fuzz.csb");
    engine::ActionTimeline* timeline = reader.createTimeline("fuzz.csb");
    if (!layout->timeline->animations.empty()) timeline->play(layout->timeline->animations.front().name, true);
    timeline->startWithTarget(node);  // stepped by hand: no scene needed
    for (int i = 0; i < 3; ++i) timeline->step(1.f / 60);
    timeline->stop();
  }
  engine::AutoreleasePool::getInstance().clear();
  return 0;
}
