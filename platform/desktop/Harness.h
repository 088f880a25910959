#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {
class Node;
class Scene;
class TouchInput;
}  // namespace engine

// Drives the running game one fixed frame at a time: touches at design points or on node
// paths, node look-ups, screenshots. Shared by the script runner, the window loop and tests.
class TouchRecorder;

class Harness {
 public:
  static constexpr float kFrameSeconds = 1.f / 60;
  // The longest span a script step may ask for.
  static constexpr float kMaxSeconds = 86400;

  Harness();
  ~Harness();

  // Work to run before every frame (host callbacks to deliver, notifications due...).
  void addFramePump(std::function<void(float dt)> pump);
  void runPumps(float dt);
  // Work to run after every frame, once the frame's scene change has happened.
  void addFrameEndPump(std::function<void()> pump);

  // Frames advance the game: it is in the foreground.
  static bool isForeground();
  // What would take a touch at `p` aimed at `target` (nullptr: a bare point) instead of the
  // game or the overlay that target belongs to, as a sentence naming it; "" when the touch
  // reaches its aim. Set by the shell; without one nothing covers the game.
  using CoverCheck = std::function<std::string(const engine::Vec2& p, const engine::Node* target)>;
  void setCoverCheck(CoverCheck check) { coverCheck_ = std::move(check); }
  std::string coverAt(const engine::Vec2& p, const engine::Node* target = nullptr) const {
    return coverCheck_ ? coverCheck_(p, target) : std::string();
  }

  // One frame of `dt` seconds; the settable clock moves with it when pinned. No frame runs
  // once SIGTERM or SIGINT has arrived.
  void frame(float dt = kFrameSeconds);
  void frames(int count);
  void seconds(float s);

  engine::TouchInput& touches() { return *touches_; }
  // Touches from the window or a script: to the game, and to the recorder when one is set.
  void touchBegan(int pointer, const engine::Vec2& p);
  void touchMoved(int pointer, const engine::Vec2& p);
  void touchEnded(int pointer, const engine::Vec2& p);
  void setRecorder(TouchRecorder* recorder) { recorder_ = recorder; }
  // Told of every touch's first and last point (began true, then false), with its pointer.
  using TouchObserver = std::function<void(int pointer, bool began, const engine::Vec2& p)>;
  void addTouchObserver(TouchObserver observer);
  // Scripted runs: each frame first waits for the network answers in flight (the window's
  // loop never waits).
  void setWaitsForNetwork(bool on) { waitsForNetwork_ = on; }
  TouchRecorder* recorder() const { return recorder_; }
  void tap(const engine::Vec2& p);
  void drag(const engine::Vec2& from, const engine::Vec2& to, int moves);
  void stroke(const std::vector<engine::Vec2>& points);
  void hold(const engine::Vec2& p, float seconds);

  // The first node at PATH under the running scene ("//name" or a bare child name). A path
  // may chain segments, each searched under the previous match: "//page_view//stage_0//button_yet".
  engine::Node* findNode(const std::string& path) const;
  // "a//b//c" -> "a", "//b", "//c".
  static std::vector<std::string> pathSegments(const std::string& path);
  // The node and every ancestor are visible.
  static bool isShown(const engine::Node* node);
  std::string runningSceneClass() const;
  // The scene the player is being shown: during a fade, the incoming one.
  static const engine::Scene* shownScene();
  // Writes the next frame to a PNG; false when it could not be written.
  bool screenshot(const std::string& path);

 private:
  std::unique_ptr<engine::TouchInput> touches_;
  std::vector<std::function<void(float)>> pumps_;
  std::vector<std::function<void()>> endPumps_;
  std::vector<TouchObserver> touchObservers_;
  CoverCheck coverCheck_;
  TouchRecorder* recorder_ = nullptr;
  bool waitsForNetwork_ = false;
  void waitForNetwork();
  static constexpr int kScriptPointer = 1;
};
