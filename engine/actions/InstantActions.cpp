/*
 * Implements actions that do their whole work in update, whatever t is. Creation goes through one
 * helper that returns an autoreleased object, or null if allocation fails.
 */
#include "actions/InstantActions.h"

#include <new>

#include "scene/Node.h"

namespace engine {
namespace {
template <typename T>
T* make() {
  T* a = new (std::nothrow) T();
  if (a) a->autorelease();
  return a;
}
}  // namespace

CallFunc* CallFunc::create(std::function<void()> fn) {
  CallFunc* a = make<CallFunc>();
  if (a) a->fn_ = std::move(fn);
  return a;
}

void CallFunc::startWithTarget(Node* target) {
  ActionInstant::startWithTarget(target);
  // Rearming here lets a repeated action call its function once per lap.
  called_ = false;
}

void CallFunc::update(float t) {
  if (called_) return;
  // Set before the call, so an update made from inside fn does not call it again.
  called_ = true;
  if (fn_) {
    auto fn = fn_;  // the call may release this action
    fn();
  }
}

Show* Show::create() { return make<Show>(); }
void Show::update(float t) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return make<Hide>(); }
void Hide::update(float t) {
  if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() { return make<RemoveSelf>(); }
void RemoveSelf::update(float t) {
  if (target_) target_->removeFromParent();
}

}  // namespace engine
