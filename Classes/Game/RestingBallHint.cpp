/*
 * Decides in each frame whether the button should pulse. An update first refreshes one motion
 * track per gimmick, then measures how long the ball has stayed near an anchor point, and lastly
 * switches the pulse from both results. Tracks are matched to gimmicks by index, so the list must
 * keep its order between calls.
 */
#include "Game/RestingBallHint.h"

#include <algorithm>
#include <cmath>

#include "Game/Gimmick/GameObject.h"
#include "actions/CompositeActions.h"
#include "actions/IntervalActions.h"

namespace {

constexpr float kPulseSeconds = 0.4f;
constexpr float kPulseScale = 1.15f;

// The gimmick's visible node's box in the space of the gimmick's parent (the play's layer);
// gimmicks turn their visible node, never themselves.
engine::Rect boxOf(const GameObject* gimmick) {
  const engine::Node* node = gimmick->getObjectNode();
  if (!node) return engine::Rect();
  const engine::Rect box = node->getBoundingBox();
  const engine::AffineTransform toParent = gimmick->getNodeToParentTransform();
  // Two opposite corners are enough because the gimmick itself is not rotated; the min and abs
  // below put them in order if a negative scale swaps them.
  const engine::Vec2 a = toParent.apply(engine::Vec2(box.getMinX(), box.getMinY()));
  const engine::Vec2 b = toParent.apply(engine::Vec2(box.getMaxX(), box.getMaxY()));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

engine::Rect unionOf(const engine::Rect& a, const engine::Rect& b) {
  const float minX = std::min(a.getMinX(), b.getMinX()), minY = std::min(a.getMinY(), b.getMinY());
  return engine::Rect(minX, minY, std::max(a.getMaxX(), b.getMaxX()) - minX, std::max(a.getMaxY(), b.getMaxY()) - minY);
}

bool sameRect(const engine::Rect& a, const engine::Rect& b) { return a.origin == b.origin && a.size == b.size; }

}  // namespace

RestingBallHint::RestingBallHint(engine::Node* button) : button(button) {}

RestingBallHint::~RestingBallHint() = default;

void RestingBallHint::trackGimmicks(float dt, const std::vector<GameObject*>& gimmicks) {
  for (size_t i = 0; i < gimmicks.size(); ++i) {
    const engine::Rect box = boxOf(gimmicks[i]);
    if (i == tracks.size()) {
      // A gimmick first seen counts as still where it stands; only motion sweeps an area.
      tracks.push_back(Track{box, box, kRestSeconds});
      continue;
    }
    Track& track = tracks[i];
    if (sameRect(box, track.last)) {
      track.stillFor += dt;
    } else {
      track.stillFor = 0;
      // The swept box grows by union and never shrinks, so a gimmick that moves to and fro counts
      // over its whole path. Going from x 0..10 to x 30..40 makes it 0..40.
      track.swept = unionOf(track.swept, box);
      track.last = box;
    }
  }
}

bool RestingBallHint::mayBeMoved(const engine::Rect& ballBox) const {
  const engine::Rect reach(ballBox.origin.x - kReach, ballBox.origin.y - kReach, ballBox.size.width + 2 * kReach,
                           ballBox.size.height + 2 * kReach);
  for (const Track& track : tracks) {
    // A gimmick that has paused for less than kRestSeconds still counts as moving, so a short stop
    // at a turning point does not start the hint.
    if (track.stillFor < kRestSeconds && track.swept.intersectsRect(reach)) return true;
  }
  return false;
}

void RestingBallHint::update(float dt, engine::Node* ball, const std::vector<GameObject*>& gimmicks) {
  trackGimmicks(dt, gimmicks);
  if (!ball) {
    hasAnchor = false;
    restedFor = 0;
    setPulsing(false);
    return;
  }
  const engine::Vec2 at = ball->getPosition();
  // The distance is taken from the anchor and not from the last frame, so slow creeping adds up
  // and restarts the timing once it passes kRestDistance.
  if (!hasAnchor || at.distance(anchor) > kRestDistance) {
    hasAnchor = true;
    anchor = at;
    restedFor = 0;
  } else {
    restedFor += dt;
  }
  setPulsing(restedFor >= kRestSeconds && !mayBeMoved(ball->getBoundingBox()));
}

void RestingBallHint::setPulsing(bool on) {
  // Acting only on a change keeps the per-frame calls from restarting the action, and from saving
  // a scale in mid-pulse as the base.
  if (on == pulsing || !button) return;
  pulsing = on;
  if (!on) {
    button->stopActionByTag(kPulseTag);
    // Stopping the action leaves the button at whatever scale it had reached, so the saved one is
    // put back.
    button->setScale(baseScale);
    return;
  }
  baseScale = button->getScale();
  engine::Action* pulse = engine::RepeatForever::create(
      engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, baseScale * kPulseScale),
                                engine::ScaleTo::create(kPulseSeconds, baseScale)}));
  pulse->setTag(kPulseTag);
  button->runAction(pulse);
}
