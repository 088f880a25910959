/*
 * Moves the game on frame by frame and feeds it touches. Gestures are built from touchBegan(),
 * touchMoved() and touchEnded() with a call to frame() after each, so the game sees every stage of
 * a touch in a frame of its own. A touch goes to the recorder first, then to the observers if it
 * is a first or last point, and then to the game. Once a termination signal has arrived, frame()
 * does nothing, so the loops built on it end early.
 */
#include "Harness.h"

#include <algorithm>

#include "TerminationSignal.h"
#include "TouchRecorder.h"

#include "base/Clock.h"
#include "network/HttpClient.h"
#include "input/TouchInput.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

using engine::Director;
using engine::Vec2;

Harness::Harness() : touches_(std::make_unique<engine::TouchInput>(Director::getInstance()->getEventDispatcher())) {}
// Defined here, where TouchInput is a complete type; the header only declares it, and the
// unique_ptr needs the whole type to delete it.
Harness::~Harness() = default;

// Empty functions are left out, as calling one would throw.
void Harness::addFramePump(std::function<void(float)> pump) {
  if (pump) pumps_.push_back(std::move(pump));
}

// Pumps run in the order they were added. One that adds another would upset this loop, as the
// vector may move.
void Harness::runPumps(float dt) {
  for (auto& pump : pumps_) pump(dt);
}

void Harness::addFrameEndPump(std::function<void()> pump) {
  if (pump) endPumps_.push_back(std::move(pump));
}

bool Harness::isForeground() { return Director::getInstance()->isAnimating(); }

// The order matters: network answers are waited for before the pumps, and the clock moves before
// the main loop, so the scene sees this frame's time. The end pumps see the scene the loop left.
void Harness::frame(float dt) {
  if (TerminationSignal::received()) return;
  if (recorder_) recorder_->frame();
  if (waitsForNetwork_) waitForNetwork();
  runPumps(dt);
  engine::Clock::advance(dt);
  Director::getInstance()->mainLoop(dt);
  for (auto& pump : endPumps_) pump();
}

void Harness::addTouchObserver(TouchObserver observer) {
  if (observer) touchObservers_.push_back(std::move(observer));
}

void Harness::touchBegan(int pointer, const Vec2& p) {
  if (recorder_) recorder_->began(pointer, p);
  for (auto& observer : touchObservers_) observer(pointer, true, p);
  touches_->began(pointer, p);
}

void Harness::touchMoved(int pointer, const Vec2& p) {
  if (recorder_) recorder_->moved(pointer, p);
  touches_->moved(pointer, p);
}

void Harness::touchEnded(int pointer, const Vec2& p) {
  if (recorder_) recorder_->ended(pointer, p);
  for (auto& observer : touchObservers_) observer(pointer, false, p);
  touches_->ended(pointer, p);
}

void Harness::waitForNetwork() {
  // Network time passes between two frames, not during a fixed number of them: an answer
  // that is due arrives in the next frame, however fast headless frames run. The client's own
  // limits end every transfer, so this never waits for ever.
  engine::HttpClient* http = engine::HttpClient::getInstanceIfAlive();
  // No client means that nothing is in flight.
  if (!http) return;
  const engine::HttpLimits& limits = http->getLimits();
  // One second past the client's own limit: 30000 ms waits at most 31000. A sum that is negative,
  // zero or too large becomes ten minutes.
  const long bound = limits.transferTimeoutMs + 1000;
  http->waitForResponses(static_cast<int>(bound > 0 && bound < 600000 ? bound : 600000));
}

void Harness::frames(int count) {
  // The signal is tested here as well, so a large count does not spin through empty frames.
  for (int i = 0; i < count && !TerminationSignal::received(); ++i) frame();
}

void Harness::seconds(float s) {
  // Checked before the conversion: a span beyond an int's frames would become any count.
  if (!(s > 0)) return;
  // Rounds to the nearest frame: 0.03 s is 1.8 frames and runs 2, while under half a frame runs
  // none.
  frames(static_cast<int>(std::min(s, kMaxSeconds) / kFrameSeconds + 0.5f));
}

void Harness::tap(const Vec2& p) {
  touchBegan(kScriptPointer, p);
  frame();
  touchEnded(kScriptPointer, p);
  frame();
}

void Harness::drag(const Vec2& from, const Vec2& to, int moves) {
  if (moves < 1) moves = 1;
  touchBegan(kScriptPointer, from);
  frame();
  for (int i = 1; i <= moves; ++i) {
    // The last move has t = 1 and lands on `to`, so the release makes no jump: 4 moves from 0 to
    // 100 go to 25, 50, 75 and 100.
    float t = static_cast<float>(i) / moves;
    touchMoved(kScriptPointer, from + (to - from) * t);
    frame();
  }
  touchEnded(kScriptPointer, to);
  frame();
}

// A single point makes the same touch as tap().
void Harness::stroke(const std::vector<Vec2>& points) {
  if (points.empty()) return;
  touchBegan(kScriptPointer, points.front());
  frame();
  for (size_t i = 1; i < points.size(); ++i) {
    touchMoved(kScriptPointer, points[i]);
    frame();
  }
  touchEnded(kScriptPointer, points.back());
  frame();
}

void Harness::hold(const Vec2& p, float s) {
  touchBegan(kScriptPointer, p);
  seconds(s);
  touchEnded(kScriptPointer, p);
  frame();
}

// A segment without a match ends the search with nullptr. During a fade it starts from the
// transition, not from the incoming scene.
engine::Node* Harness::findNode(const std::string& path) const {
  if (path.empty()) return nullptr;
  engine::Node* node = Director::getInstance()->getRunningScene();
  for (const std::string& segment : pathSegments(path)) {
    if (!node) break;
    node = node->findNode(segment);
  }
  return node;
}

std::vector<std::string> Harness::pathSegments(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 0;
  while (start < path.size()) {
    size_t next = path.find("//", start + 2);
    // A bare first name has no slashes to skip: in "a//b" the search from index 2 would miss the
    // separator at 1.
    if (start == 0 && path.compare(0, 2, "//") != 0) next = path.find("//");
    segments.push_back(path.substr(start, next == std::string::npos ? std::string::npos : next - start));
    if (next == std::string::npos) break;
    start = next;
  }
  return segments;
}

bool Harness::isShown(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

const engine::Scene* Harness::shownScene() {
  const engine::Scene* scene = Director::getInstance()->getRunningScene();
  if (const auto* fade = dynamic_cast<const engine::TransitionFade*>(scene)) return fade->getInScene();
  return scene;
}

std::string Harness::runningSceneClass() const {
  engine::Scene* scene = Director::getInstance()->getRunningScene();
  return scene ? scene->getSceneClassName() : "";
}

bool Harness::screenshot(const std::string& path) {
  if (!Director::getInstance()->isAnimating()) return false;  // no frame is drawn in the background
  bool result = false;
  bool done = false;
  Director::getInstance()->captureScreen(path, [&](bool ok, const std::string&) {
    result = ok;
    done = true;
  });
  // The callback fills the locals during this frame. If a signal stops the frame, `done` stays
  // false and so does the result.
  frame();
  return done && result;
}
