/*
 * Builds touches and listeners as autoreleased objects, giving null when allocation fails. A
 * caller that wants to keep one must retain it or register it with the dispatcher, which does so.
 */
#include "input/EventListener.h"

#include <new>

#include "input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
  Touch* t = new (std::nothrow) Touch();
  if (!t) return nullptr;
  t->id_ = id;
  // With all three equal, getDelta() is zero until the first moveTo().
  t->location_ = t->previous_ = t->start_ = location;
  t->autorelease();
  return t;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* l = new (std::nothrow) EventListenerTouchOneByOne();
  if (l) l->autorelease();
  return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  auto* l = new (std::nothrow) EventListenerTouchAllAtOnce();
  if (l) l->autorelease();
  return l;
}

EventListenerCustom* EventListenerCustom::create(const std::string& name, std::function<void(EventCustom*)> callback) {
  auto* l = new (std::nothrow) EventListenerCustom();
  if (!l) return nullptr;
  l->name_ = name;
  l->callback_ = std::move(callback);
  l->autorelease();
  return l;
}

}  // namespace engine
