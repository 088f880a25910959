/*
 * Draws the parts of a stage that have no picture of their own: wind bands, trigger outlines and
 * the dashed track of a moving gimmick. addTo shifts each area from map to scene coordinates and
 * adds one look for it, drawn as soon as it is made. Wind looks alone schedule updates, and each
 * update moves phase on and redraws the whole band from it; a trigger look keeps its first
 * drawing. Shapes are placed by absolute coordinates, so a look has to stay at its parent's origin
 * to match its area.
 */
#include "Game/Gimmick/AreaLook.h"

#include <cmath>

#include "Game/Gimmick/GameObject.h"
#include "Manager/GameManager.h"
#include "draw/DrawNode.h"

namespace {
constexpr float kChevronGap = 96;   // between chevrons, along and across the wind
constexpr float kChevronSize = 18;  // half the length of a chevron's arm
constexpr float kDriftSpeed = 90;   // points per second
constexpr float kDash = 18, kDashGap = 12;
const engine::Color4F kBandFill(0.75f, 0.9f, 1.0f, 0.28f);
const engine::Color4F kBandEdge(0.45f, 0.72f, 0.95f, 0.55f);
const engine::Color4F kChevron(0.35f, 0.65f, 0.95f, 0.6f);
const engine::Color4F kTriggerFill(0.62f, 0.42f, 0.95f, 0.1f);
const engine::Color4F kTriggerEdge(0.55f, 0.35f, 0.9f, 0.85f);
const engine::Color4F kTrack(0.3f, 0.25f, 0.45f, 0.45f);

void dashedLine(engine::DrawNode* drawing, const engine::Vec2& from, const engine::Vec2& to, float radius,
                const engine::Color4F& color) {
  // Leaves before the division below when both ends coincide. The last dash is cut at the end
  // point: a 100-point line gets dashes from 0, 30, 60 and 90, the last one only 10 long.
  const float length = from.distance(to);
  if (length <= 0) return;
  const engine::Vec2 step = (to - from) * (1.f / length);
  for (float at = 0; at < length; at += kDash + kDashGap) {
    drawing->drawSegment(from + step * at, from + step * std::min(length, at + kDash), radius, color);
  }
}
}  // namespace

AreaLook::AreaLook(const engine::Rect& area, const engine::Vec2& direction) : area(area), direction(direction) {
  drawing = engine::DrawNode::create();
  addChild(drawing);
}

AreaLook* AreaLook::createWind(const engine::Rect& area, const engine::Vec2& push) {
  const float strength = push.length();
  // Only the direction of the push is kept, so a stronger wind looks the same. A zero push stays a
  // zero vector instead of dividing by zero, and drawWind then shows a plain band.
  auto* look = new AreaLook(area, strength > 0 ? push * (1.f / strength) : engine::Vec2::ZERO);
  look->autorelease();
  look->drawWind();
  look->scheduleUpdate();
  return look;
}

AreaLook* AreaLook::createTrigger(const engine::Rect& area) {
  auto* look = new AreaLook(area, engine::Vec2::ZERO);
  look->autorelease();
  look->drawTrigger();
  return look;
}

void AreaLook::addTo(engine::Node& scene, const std::vector<WindArea>& windAreas,
                     const std::vector<TriggerArea>& triggerAreas, bool showWind, bool showTriggers) {
  if (showWind) {
    for (const WindArea& area : windAreas)
      scene.addChild(createWind(GameObject::sceneRectOf(area.rect), area.impulse), kDepth);
  }
  if (showTriggers) {
    for (const TriggerArea& area : triggerAreas)
      scene.addChild(createTrigger(GameObject::sceneRectOf(area.rect)), kDepth);
  }
}

void AreaLook::update(float dt) {
  if (GameManager::getInstance()->getIsPause()) return;  // the stage stands still under the pause popup
  // The chevron pattern repeats every kChevronGap points, so wrapping phase there causes no
  // visible jump: 95 plus a step of 1.5 becomes 0.5, and the next row upwind takes the old place.
  phase = std::fmod(phase + kDriftSpeed * dt, kChevronGap);
  drawWind();
}

void AreaLook::drawWind() {
  // A DrawNode keeps the shapes it was given, so without this every frame would add to the last
  // one.
  drawing->clear();
  const engine::Vec2 lo = area.origin, hi(area.getMaxX(), area.getMaxY());
  drawing->drawSolidRect(lo, hi, kBandFill);
  const engine::Vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) drawing->drawSegment(corners[i], corners[(i + 1) % 4], 1.5f, kBandEdge);
  if (direction == engine::Vec2::ZERO) return;
  // A grid of chevrons in the wind's own axes, drifted downwind; those that would reach out of
  // the band are left out, so the band's edge stays clean.
  const engine::Vec2 across(-direction.y, direction.x);
  const engine::Vec2 centre(area.getMidX(), area.getMidY());
  // Half the diagonal covers the band whatever way the wind blows: a 300 by 400 area gives 250.
  const float reach = std::hypot(area.size.width, area.size.height) / 2;
  // Starts one gap further upwind because phase shifts every row downwind by up to 96 points,
  // which would otherwise leave the upwind side bare.
  for (float along = -reach - kChevronGap; along <= reach + kChevronGap; along += kChevronGap) {
    for (float side = -reach; side <= reach; side += kChevronGap) {
      const engine::Vec2 tip = centre + direction * (along + phase) + across * side;
      const engine::Vec2 back = tip - direction * kChevronSize;
      const engine::Vec2 left = back + across * kChevronSize, right = back - across * kChevronSize;
      // The 4-point inset exceeds the arms' radius of 3, so their thickness stays inside the area
      // too.
      const engine::Rect inner(lo.x + 4, lo.y + 4, area.size.width - 8, area.size.height - 8);
      if (!inner.containsPoint(tip) || !inner.containsPoint(left) || !inner.containsPoint(right)) continue;
      drawing->drawSegment(left, tip, 3, kChevron);
      drawing->drawSegment(tip, right, 3, kChevron);
    }
  }
}

void AreaLook::drawTrigger() {
  const engine::Vec2 lo = area.origin, hi(area.getMaxX(), area.getMaxY());
  drawing->drawSolidRect(lo, hi, kTriggerFill);
  const engine::Vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) dashedLine(drawing, corners[i], corners[(i + 1) % 4], 2.5f, kTriggerEdge);
}

engine::Node* MovingTrack::create(const engine::Vec2& from, const engine::Vec2& to) {
  engine::DrawNode* drawing = engine::DrawNode::create();
  dashedLine(drawing, from, to, 4, kTrack);
  drawing->drawDot(from, 9, kTrack);
  drawing->drawDot(to, 9, kTrack);
  return drawing;
}
