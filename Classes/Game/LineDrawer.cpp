#include "Game/LineDrawer.h"

#include <algorithm>

#include "Game/Gimmick/GameObject.h"
#include "Game/PlaySettings.h"
#include "Game/StageBounds.h"
#include "SceneBase/SoundManager.h"
#include "draw/DrawNode.h"
#include "physics/PhysicsBody.h"

namespace {

constexpr float kFieldHeight = StageBounds::kFieldHeight;
const engine::Color4F kLineColor(1.0f, 0.5f, 0.0f, 1.0f);
const char* const kDrawSoundTimer = "LineDrawer.drawSound";

}  // namespace

const char* const LineDrawer::kDrawSound = "game_res/sound/se/se_draw";

LineDrawer::LineDrawer(engine::Node* owner, const PlaySettings& settings) : owner(owner), settings(settings) {}

LineDrawer::~LineDrawer() = default;

bool LineDrawer::canDrawLine(const engine::Vec2& point, int playState) {
  const float base = GameObject::fieldBaseY();
  return playState == 0 && point.y > base && point.y < base + kFieldHeight;
}

void LineDrawer::touchBegan(const engine::Vec2& point, int playState) {
  strokePoints.clear();
  // The chain starts where the line is seen to start.
  if (canDrawLine(point, playState)) strokePoints.push_back(point);
  lastTouchPoint = point;
}

void LineDrawer::touchMoved(const engine::Vec2& point, int playState) {
  const bool lastDrawable = canDrawLine(lastTouchPoint, playState);
  if (canDrawLine(point, playState)) {
    strokePoints.push_back(point);
    if (lastDrawable) addDrawLine(point, lastTouchPoint);
  } else if (lastDrawable) {
    // The stroke just left the band: its last segment reaches the first point outside.
    addDrawLine(point, lastTouchPoint);
    addPhysicsLine();
    strokePoints.clear();
  }
  lastTouchPoint = point;
}

void LineDrawer::touchEnded(int playState) {
  // A stroke still held when the ball was dropped stays a picture only.
  if (playState == 0) addPhysicsLine();
  strokePoints.clear();
  // Sounds started by a stroke stop when the finger lifts, dropped or not.
  for (int id : drawSoundIds) SoundManager::getInstance()->stopEffect(id);
  drawSoundIds.clear();
  canPlayDrawSE = true;
  owner->unschedule(kDrawSoundTimer);
}

void LineDrawer::addDrawLine(const engine::Vec2& from, const engine::Vec2& to) {
  if (!drawNode) {
    drawNode = engine::DrawNode::create();
    owner->addChild(drawNode.get(), kLineDepth);
  }
  drawNode->drawSegment(from, to, settings.lineWidth, kLineColor);
  ++segmentCount;
  playDrawSound();
}

void LineDrawer::playDrawSound() {
  if (!canPlayDrawSE) return;
  canPlayDrawSE = false;
  owner->scheduleOnce([this](float) { canPlayDrawSE = true; }, kDrawSoundInterval, kDrawSoundTimer);
  drawSoundIds.push_back(SoundManager::getInstance()->playEffect(kDrawSound));
}

void LineDrawer::addPhysicsLine() {
  // A finger that moved to where it began has drawn no line to stand on.
  const engine::Vec2 first = strokePoints.empty() ? engine::Vec2() : strokePoints.front();
  if (std::all_of(strokePoints.begin(), strokePoints.end(), [&first](const engine::Vec2& p) { return p == first; })) {
    return;
  }
  engine::Node* node = engine::Node::create();
  engine::PhysicsBody* body = engine::PhysicsBody::createEdgeChain(
      strokePoints, engine::PhysicsMaterial(settings.lineDensity, settings.lineRestitution, settings.lineFriction),
      settings.lineWidth);
  body->setDynamic(false);
  body->attachToNode(node);
  owner->addChild(node, kLineDepth);
  chainNodes.push_back(node);
}
