/*
 * Keeps one retained Touch for each pointer id that is down and turns each accepted report into an
 * event carrying that single touch. Reports for an id that isn't in the map are dropped, so a
 * touch refused at its start stays silent to its end.
 */
#include "input/TouchInput.h"

#include <vector>

#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "scene/Director.h"

namespace engine {
namespace {
void send(EventDispatcher* dispatcher, EventTouch::EventCode code, Touch* touch) {
  EventTouch event(code, std::vector<Touch*>{touch});
  dispatcher->dispatchEvent(&event);
}
}  // namespace

TouchInput::~TouchInput() {
  for (auto& [id, touch] : active_) touch->release();
}

void TouchInput::began(int id, const Vec2& location) {
  // A second start for an id still down cancels the older touch first; overwriting its entry would
  // leak the retained Touch and leave its listeners without an end.
  if (active_.count(id)) cancelled(id);
  // A touch that starts in the bars around the game touches nothing.
  if (Director::getInstance()->isInBars(location)) return;
  Touch* touch = Touch::create(id, location);
  touch->retain();
  active_[id] = touch;
  send(dispatcher_, EventTouch::EventCode::kBegan, touch);
}

void TouchInput::moved(int id, const Vec2& location) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  it->second->moveTo(location);
  send(dispatcher_, EventTouch::EventCode::kMoved, it->second);
}

void TouchInput::ended(int id, const Vec2& location) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  Touch* touch = it->second;
  // Erased before the event goes out, so a listener already sees the id as up; the map's reference
  // is released only after the dispatch.
  active_.erase(it);
  touch->moveTo(location);
  send(dispatcher_, EventTouch::EventCode::kEnded, touch);
  touch->release();
}

void TouchInput::cancelled(int id) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  Touch* touch = it->second;
  active_.erase(it);
  send(dispatcher_, EventTouch::EventCode::kCancelled, touch);
  touch->release();
}

void TouchInput::cancelAll() {
  while (!active_.empty()) cancelled(active_.begin()->first);
}

}  // namespace engine
