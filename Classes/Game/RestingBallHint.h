#pragma once
#include <vector>

#include "base/Geometry.h"

namespace engine {
class Node;
}
class GameObject;

// A hint for a ball that has come to rest: once the ball has stayed within a small distance
// of one place for a while and no gimmick that is moving has come near it, the retry button
// pulses; the pulse stops as soon as either changes. Changes nothing else in the play.
class RestingBallHint {
 public:
  static constexpr float kRestSeconds = 3.0f;
  static constexpr float kRestDistance = 4.0f;
  // How near a moving gimmick's swept area must come to the ball to count as able to move it.
  static constexpr float kReach = 8.0f;
  static constexpr int kPulseTag = 0x7e57;

  // `button`: the retry button that pulses (nothing pulses without one).
  explicit RestingBallHint(engine::Node* button);
  ~RestingBallHint();
  RestingBallHint(const RestingBallHint&) = delete;
  RestingBallHint& operator=(const RestingBallHint&) = delete;

  // One frame: `ball` is the ball while it is in the world and the stage runs, else null.
  // `gimmicks` are the play's, children of the ball's parent.
  void update(float dt, engine::Node* ball, const std::vector<GameObject*>& gimmicks);
  bool isPulsing() const { return pulsing; }

 private:
  // Where a gimmick has been while it moves, and how long since it last moved.
  struct Track {
    engine::Rect last;
    engine::Rect swept;
    float stillFor = 0;
  };
  void trackGimmicks(float dt, const std::vector<GameObject*>& gimmicks);
  bool mayBeMoved(const engine::Rect& ballBox) const;
  void setPulsing(bool on);

  engine::Node* button;
  float baseScale = 1;
  bool pulsing = false;
  bool hasAnchor = false;
  engine::Vec2 anchor;
  float restedFor = 0;
  std::vector<Track> tracks;  // one per gimmick, in the play's order
};
