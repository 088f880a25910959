/*
 * Combines actions into larger ones that run in order, side by side or repeatedly. Sequence, Spawn
 * and Repeat receive a progress t, turn it into time or laps, and hand each child its own progress
 * between startWithTarget and stop. RepeatForever has no overall progress to divide, so it
 * forwards raw time steps instead. Parents retain the children they store and release them on
 * destruction. startWithTarget must come before update, because it resets the bookkeeping of the
 * run.
 */
#include "actions/CompositeActions.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {
namespace {
// A duration of zero or less counts as complete, which avoids dividing by zero and lets an instant
// action finish on its first update.
float progressOf(float localTime, float duration) {
  return duration > 0 ? std::clamp(localTime / duration, 0.f, 1.f) : 1.f;
}
}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new (std::nothrow) Sequence();
  if (!s) return nullptr;
  float total = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    a->retain();
    s->actions_.push_back(a);
    // Each start is the sum of the durations before it: actions of 1, 0 and 2 seconds get starts
    // 0, 1 and 1, and a total of 3.
    s->starts_.push_back(total);
    total += a->getDuration();
  }
  s->initWithDuration(total);
  s->autorelease();
  return s;
}

Sequence::~Sequence() {
  for (auto* a : actions_) a->release();
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (auto* a : actions_) copies.push_back(a->clone());
  return create(copies);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  next_ = 0;
  running_ = false;
}

void Sequence::stop() {
  // Only the action in progress needs stopping: update has stopped the earlier ones, and the later
  // ones have not been started.
  if (running_ && next_ < actions_.size()) actions_[next_]->stop();
  running_ = false;
  ActionInterval::stop();
}

// With durations 1, 0 and 2, a first update at t = 0.5 gives now = 1.5. The first two actions are
// started, completed and stopped within this call, and the third gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
  const float now = t * duration_;
  // Finish every action whose time has passed, then advance the current one.
  while (next_ < actions_.size()) {
    FiniteTimeAction* a = actions_[next_];
    float start = starts_[next_];
    // At t >= 1 the clock is overridden, so float rounding in now cannot leave the last actions
    // unstarted or short of 1.
    if (now < start && !(t >= 1.f)) break;
    if (!running_) {
      a->startWithTarget(target_);
      running_ = true;
    }
    float p = progressOf(now - start, a->getDuration());
    if (t >= 1.f) p = 1.f;
    a->update(p);
    if (p < 1.f) break;
    a->stop();
    running_ = false;
    ++next_;
  }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  auto* s = new (std::nothrow) Spawn();
  if (!s) return nullptr;
  float longest = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    a->retain();
    s->actions_.push_back(a);
    longest = std::max(longest, a->getDuration());
  }
  s->finished_.assign(s->actions_.size(), false);
  s->initWithDuration(longest);
  s->autorelease();
  return s;
}

Spawn::~Spawn() {
  for (auto* a : actions_) a->release();
}

Spawn* Spawn::clone() const {
  auto* s = new (std::nothrow) Spawn();
  if (!s) return nullptr;
  for (auto* a : actions_) {
    FiniteTimeAction* c = a->clone();
    c->retain();
    s->actions_.push_back(c);
  }
  s->finished_.assign(s->actions_.size(), false);
  s->initWithDuration(duration_);
  s->autorelease();
  return s;
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    // Children shorter than the whole were already stopped by update.
    if (!finished_[i]) actions_[i]->stop();
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const float now = t * duration_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    // With durations 1 and 4 at t = 0.5, now is 2: the first child gets 1 and is stopped, the
    // second gets 0.5.
    float p = t >= 1.f ? 1.f : progressOf(now, actions_[i]->getDuration());
    actions_[i]->update(p);
    if (p >= 1.f) {
      actions_[i]->stop();
      finished_[i] = true;
    }
  }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  if (!action) return nullptr;
  auto* r = new (std::nothrow) Repeat();
  if (!r) return nullptr;
  action->retain();
  r->inner_ = action;
  // Zero times is raised to one lap, so the inner action runs at least once.
  r->times_ = std::max(1u, times);
  r->initWithDuration(action->getDuration() * r->times_);
  r->autorelease();
  return r;
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  lap_ = 0;
  inner_->startWithTarget(target);
}

void Repeat::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const float laps = t * times_;
  const unsigned int reached = t >= 1.f ? times_ : static_cast<unsigned int>(std::floor(laps));
  // A large step may cross several laps, and each is still completed and stopped in turn. With
  // times_ 3 and t = 0.5, laps is 1.5: lap 0 is finished, the inner action restarts, and it then
  // gets 0.5.
  while (lap_ < reached) {
    inner_->update(1.f);
    inner_->stop();
    ++lap_;
    // No restart follows the final lap; lap_ then equals times_, which also skips the partial
    // update below.
    if (lap_ < times_) inner_->startWithTarget(target_);
  }
  if (lap_ < times_) inner_->update(laps - static_cast<float>(lap_));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) return nullptr;
  auto* r = new (std::nothrow) RepeatForever();
  if (!r) return nullptr;
  action->retain();
  r->inner_ = action;
  r->autorelease();
  return r;
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  if (!inner_->isDone()) return;
  // Carry the overshoot into the next lap so the period does not drift.
  float overshoot = inner_->getElapsed() - inner_->getDuration();
  inner_->stop();
  inner_->startWithTarget(target_);
  inner_->step(0.f);
  // fmod drops whole laps from a long step: with a 2 second inner action and 5 seconds elapsed,
  // the overshoot is 3 and the new lap starts 1 second in.
  if (overshoot > 0 && inner_->getDuration() > 0) inner_->step(std::fmod(overshoot, inner_->getDuration()));
}

}  // namespace engine
