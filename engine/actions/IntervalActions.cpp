/*
 * Implements actions that change one node property over a duration. Starting an action captures
 * the property's current value, and update then sets an absolute value between that and the goal,
 * so steps do not accumulate error. The "To" moves and rotations reuse the "By" versions by
 * working out their delta at start. Starting one of these property actions needs a non-null
 * target.
 */
#include "actions/IntervalActions.h"

#include <cmath>
#include <new>

#include "scene/Node.h"

namespace engine {
namespace {
template <typename T>
T* make(float duration) {
  T* action = new (std::nothrow) T();
  if (!action) return nullptr;
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  // Works in float so a falling value is handled too, and rounds to the nearest step: 100 to 0 at
  // t = 0.25 gives 75, and 0 to 255 at t = 0.5 gives 128.
  return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}
}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  MoveBy* a = make<MoveBy>(duration);
  if (a) a->delta_ = delta;
  return a;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  // Writes start plus offset, so a position set by other code during the move is overwritten.
  if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  MoveTo* a = make<MoveTo>(duration);
  if (a) a->end_ = position;
  return a;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The base call must come first, because it fills in start_.
  delta_ = end_ - start_;
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
  RotateBy* a = make<RotateBy>(duration);
  if (a) a->delta_ = deltaDegrees;
  return a;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
  RotateTo* a = make<RotateTo>(duration);
  if (a) a->end_ = degrees;
  return a;
}

void RotateTo::startWithTarget(Node* target) {
  RotateBy::startWithTarget(target);
  // Reduces the turn to at most half a circle either way. From 10 to 350 the difference is 340,
  // which becomes -20; from 350 to 10 it is -340, which becomes 20. The node therefore ends at an
  // equivalent angle, here -10 or 370, not always at end_ itself.
  float diff = std::fmod(end_ - start_, 360.f);
  if (diff > 180.f) diff -= 360.f;
  if (diff < -180.f) diff += 360.f;
  delta_ = diff;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  ScaleTo* a = make<ScaleTo>(duration);
  if (a) {
    a->endX_ = sx;
    a->endY_ = sy;
  }
  return a;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  FadeTo* a = make<FadeTo>(duration);
  if (a) a->to_ = opacity;
  return a;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
  FadeIn* a = make<FadeIn>(duration);
  // Only the goal is fixed; the fade begins at whatever opacity the node has at start.
  if (a) a->to_ = 255;
  return a;
}

FadeOut* FadeOut::create(float duration) {
  FadeOut* a = make<FadeOut>(duration);
  if (a) a->to_ = 0;
  return a;
}

TintTo* TintTo::create(float duration, const Color3B& color) {
  TintTo* a = make<TintTo>(duration);
  if (a) a->to_ = color;
  return a;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (target_) {
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
  }
}

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

}  // namespace engine
