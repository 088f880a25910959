/*
 * Turns elapsed time into progress for update(): intervals move from 0 to 1, while instants jump
 * straight to 1.
 */
#include "actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
  duration_ = duration > 0 ? duration : 0.f;  // zero: completes on its first step
  elapsed_ = 0;
  firstTick_ = true;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
  started_ = true;
}

void ActionInterval::step(float dt) {
  // The first step ignores dt and shows the starting state. With duration 1 and steps of 0.5,
  // progress runs 0, 0.5, 1, so the action ends on the third step.
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  update(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f);
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float dt) {
  done_ = true;
  update(1.f);
}

}  // namespace engine
