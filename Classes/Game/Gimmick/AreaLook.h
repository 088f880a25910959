#pragma once
#include <vector>

#include "Game/StageAreas.h"
#include "base/Geometry.h"
#include "scene/Node.h"

namespace engine {
class DrawNode;
}

// What the player sees of an area the frame step tests, which has no node of its own: a wind
// area as a light band with chevrons drifting downwind, a trigger area as a dashed outline.
// Drawings only; they take no touch and have no body.
class AreaLook : public engine::Node {
 public:
  static constexpr int kDepth = 3;  // over the walls, under the gimmicks

  // `area` in scene coordinates; `push` the wind's impulse, which gives its direction.
  static AreaLook* createWind(const engine::Rect& area, const engine::Vec2& push);
  static AreaLook* createTrigger(const engine::Rect& area);

  // Adds the looks of a stage's areas (map coordinates) to `scene`, each kind only when its
  // master-data flag shows it.
  static void addTo(engine::Node& scene, const std::vector<WindArea>& windAreas,
                    const std::vector<TriggerArea>& triggerAreas, bool showWind, bool showTriggers);

  void update(float dt) override;

 private:
  AreaLook(const engine::Rect& area, const engine::Vec2& direction);
  void drawWind();
  void drawTrigger();

  engine::DrawNode* drawing = nullptr;
  engine::Rect area;
  engine::Vec2 direction;  // unit length; zero for a trigger area
  float phase = 0;         // how far the chevrons have drifted, in points
};

// A moving gimmick's way: a dashed line from where it starts to where it goes, with a dot at
// each end, drawn under it so that a still frame tells it from one that stays put.
class MovingTrack {
 public:
  static engine::Node* create(const engine::Vec2& from, const engine::Vec2& to);
};
