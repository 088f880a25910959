#pragma once
#include <map>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

class EventDispatcher;
class Touch;

// Turns pointer reports (mouse, touchscreen, scripts) at design coordinates into touch events.
class TouchInput {
 public:
  explicit TouchInput(EventDispatcher* dispatcher) : dispatcher_(dispatcher) {}
  ~TouchInput();
  void began(int id, const Vec2& location);
  void moved(int id, const Vec2& location);
  void ended(int id, const Vec2& location);
  void cancelled(int id);
  // Cancels every touch still down (the app left the foreground).
  void cancelAll();
  bool isDown(int id) const { return active_.count(id) > 0; }

 private:
  EventDispatcher* dispatcher_;
  std::map<int, Touch*> active_;
};

}  // namespace engine
