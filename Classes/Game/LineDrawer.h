#pragma once
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {
class DrawNode;
class Node;
}  // namespace engine
struct PlaySettings;

// The player's strokes: visible segments while the finger moves inside the field's band, and
// one static edge chain per stretch of a stroke inside it, made when the finger lifts or
// leaves the band. The owner (the play scene) owns the drawer, so the gate's timer, run on the
// owner, never outlives it. Every segment goes into one drawing node, so a touch move costs the same
// at the first segment and at the thousandth.
class LineDrawer {
 public:
  static constexpr int kLineDepth = 6;
  static constexpr float kDrawSoundInterval = 2.0f;
  static const char* const kDrawSound;

  // `owner` receives the drawing node and the chains, and runs the sound gate's timer.
  LineDrawer(engine::Node* owner, const PlaySettings& settings);
  ~LineDrawer();
  LineDrawer(const LineDrawer&) = delete;
  LineDrawer& operator=(const LineDrawer&) = delete;

  // Strictly between the field's bottom and top edges, only while drawing (state 0).
  static bool canDrawLine(const engine::Vec2& point, int playState);

  void touchBegan(const engine::Vec2& point, int playState);
  void touchMoved(const engine::Vec2& point, int playState);
  // Builds the chain of the last stretch (only while drawing) and stops the drawing sounds.
  void touchEnded(int playState);

  void addDrawLine(const engine::Vec2& from, const engine::Vec2& to);
  // A static edge chain through the stroke's points; nothing with fewer than two.
  void addPhysicsLine();

  const std::vector<engine::Vec2>& getStrokePoints() const { return strokePoints; }
  const engine::Vec2& getLastTouchPoint() const { return lastTouchPoint; }
  engine::DrawNode* getDrawNode() const { return drawNode.get(); }
  size_t getSegmentCount() const { return segmentCount; }
  // The nodes carrying the chains, in the order they were made.
  const std::vector<engine::Node*>& getChainNodes() const { return chainNodes; }
  bool getCanPlayDrawSE() const { return canPlayDrawSE; }
  const std::vector<int>& getDrawSoundIds() const { return drawSoundIds; }

 private:
  void playDrawSound();

  engine::Node* owner;
  const PlaySettings& settings;
  engine::RefPtr<engine::DrawNode> drawNode;
  std::vector<engine::Vec2> strokePoints;
  engine::Vec2 lastTouchPoint;
  std::vector<engine::Node*> chainNodes;  // children of owner
  size_t segmentCount = 0;
  bool canPlayDrawSE = true;
  std::vector<int> drawSoundIds;
};
