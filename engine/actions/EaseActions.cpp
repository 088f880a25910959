/*
 * Wraps an interval action of the same duration and changes only the progress it sees: update
 * passes t through apply and hands the result to the inner action, while start and stop are
 * forwarded unchanged.
 */
#include "actions/EaseActions.h"

#include <cmath>
#include <new>

namespace engine {

EaseAction* EaseAction::create(ActionInterval* inner, Curve curve) {
  if (!inner) return nullptr;
  auto* e = new (std::nothrow) EaseAction();
  if (!e) return nullptr;
  inner->retain();
  e->inner_ = inner;
  e->curve_ = curve;
  e->initWithDuration(inner->getDuration());
  e->autorelease();
  return e;
}

EaseAction::~EaseAction() {
  if (inner_) inner_->release();
}

EaseAction* EaseAction::clone() const { return create(inner_->clone(), curve_); }

void EaseAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseAction::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void EaseAction::update(float t) { inner_->update(apply(curve_, t)); }

// The curves run from 0 to 1, apart from float rounding. At t = 0.5, kQuadIn gives 0.25 and
// kQuadOut gives 0.75.
float EaseAction::apply(Curve curve, float t) {
  constexpr float kPi = 3.14159265358979f;
  switch (curve) {
    case Curve::kSineIn:
      return 1.f - std::cos(t * kPi / 2);
    case Curve::kSineOut:
      return std::sin(t * kPi / 2);
    case Curve::kSineInOut:
      return -0.5f * (std::cos(kPi * t) - 1.f);
    case Curve::kQuadIn:
      return t * t;
    case Curve::kQuadOut:
      return -t * (t - 2.f);
    case Curve::kBackOut: {
      // This curve passes its goal and returns: at t = 0.5, u is -0.5 and the result is about
      // 1.09, so the inner action can receive more than 1.
      const float overshoot = 1.70158f;
      float u = t - 1.f;
      return u * u * ((overshoot + 1.f) * u + overshoot) + 1.f;
    }
  }
  return t;
}

}  // namespace engine
