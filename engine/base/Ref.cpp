/*
 * Implements the counting behind Ref and the pool that takes over references until clear() runs.
 * pooled_ tracks how many references the pool owes, which lets the checks catch a deletion or an
 * extra autorelease early.
 */
#include "base/Ref.h"

#include <algorithm>

#include "base/Invariant.h"

namespace engine {

Ref::~Ref() { ENGINE_INVARIANT(pooled_ == 0, "Ref: deleted while the autorelease pool still holds it"); }

std::weak_ptr<Ref* const> Ref::weakHandle() {
  if (!alive_) alive_ = std::make_shared<Ref* const>(this);
  return alive_;
}

void Ref::release() {
  ENGINE_INVARIANT(referenceCount_ > 0, "Ref: released more often than retained");
  if (--referenceCount_ == 0) delete this;
}

// The count itself does not change: the pool takes over one existing reference. An object with two
// references can be pooled twice, but not three times.
Ref* Ref::autorelease() {
  ENGINE_INVARIANT(pooled_ < referenceCount_, "Ref: autoreleased more often than it is referenced");
  ++pooled_;
  AutoreleasePool::getInstance().addObject(this);
  return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::clear() {
  std::vector<Ref*> drained;
  // Swapping first keeps the loop's vector fixed while destructors autorelease further objects.
  drained.swap(objects_);
  for (Ref* object : drained) {
    // Must come before release(), which may delete the object, and the destructor checks that
    // pooled_ is 0.
    --object->pooled_;
    object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
