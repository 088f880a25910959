#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {
class Node;
}

// Static helpers on layout nodes found by path under a root ("//name" at any depth, a bare name
// among the direct children); each acts on the first match and does nothing when there is none.
class CsbUtil {
 public:
  using LastFrameCallback = std::function<void()>;

  static bool isEmpty(const std::vector<engine::Node*>& nodes) { return nodes.empty(); }
  // The first node at path under root, or null (also for a null root).
  static engine::Node* findTarget(engine::Node* root, const std::string& path);

  static void playCsbAnimation(const std::string& file, engine::Node* node, const std::string& name, bool loop,
                               LastFrameCallback onLastFrame);
  static void playCsbAnimationByFrame(const std::string& file, engine::Node* node, int startFrame, int endFrame,
                                      bool loop, LastFrameCallback onLastFrame);
  static void playTargetCsbAnimation(const std::string& file, engine::Node* root, const std::string& path,
                                     const std::string& name, bool loop, LastFrameCallback onLastFrame);

  // opacity in 0..1, truncated to a byte (0.3 gives 76).
  static void setTargetOpacity(engine::Node* root, const std::string& path, float opacity);
  static void setTargetVisible(engine::Node* root, const std::string& path, bool visible);
  // Only UI widgets have a touch switch; other nodes are left alone.
  static void setTargetTouchable(engine::Node* root, const std::string& path, bool touchable);
  static void updateTargetPositionX(engine::Node* root, const std::string& path, float x);
  static void updateTargetPositionY(engine::Node* root, const std::string& path, float y);
  static void updateTargetPositionXBy(engine::Node* root, const std::string& path, float dx);
  static void updateTargetPositionYBy(engine::Node* root, const std::string& path, float dy);

  // Every occurrence of from, searched left to right, never inside inserted text; from is not empty.
  static std::string strReplace(const std::string& text, const std::string& from, const std::string& to);
  // "#RRGGBB" or "RRGGBB"; text that is not hexadecimal gives black.
  static engine::Color3B convertHexToColor3B(const std::string& hex);
  static void setTargetColor(engine::Node* root, const std::string& path, const std::string& hex);
  // Sets a label's text; "\n" (backslash, n) and "¥n" become line feeds.
  static void attachText(engine::Node* root, const std::string& path, const std::string& text);
};
