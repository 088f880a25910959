#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "input/Event.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Kind { kTouchOneByOne, kTouchAllAtOnce, kCustom };
  Kind getKind() const { return kind_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

 protected:
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  bool enabled_ = true;
  bool paused_ = false;
  bool removed_ = false;
  Node* node_ = nullptr;     // scene-graph priority when set
  int fixedPriority_ = 0;    // otherwise: < 0 before the scene graph, > 0 after
  unsigned int serial_ = 0;  // registration order
};

// Each touch goes to the listeners in priority order; a listener claims a touch by returning
// true from onTouchBegan, and then receives its moves and its end. A swallowing listener keeps a
// claimed touch from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  // A modal listener's node covers the screen beneath it (a popup's shade): while it is in the
  // running scene, scene-graph listeners of nodes drawn beneath it get no touch, and a touch they
  // held from before ends for them as cancelled.
  void setModal(bool modal) { modal_ = modal; }
  bool isModal() const { return modal_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Kind::kTouchOneByOne) {}
  bool swallow_ = false;
  bool modal_ = false;
  std::vector<int> claimed_;
  std::vector<int> cancelled_;  // claimed touches already ended as cancelled (a popup came)
};

// Receives every touch that no swallowing listener kept, all touches of an event at once.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static EventListenerTouchAllAtOnce* create();
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

 private:
  EventListenerTouchAllAtOnce() : EventListener(Kind::kTouchAllAtOnce) {}
};

class EventListenerCustom : public EventListener {
 public:
  static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> callback);
  const std::string& getEventName() const { return name_; }

 private:
  friend class EventDispatcher;
  EventListenerCustom() : EventListener(Kind::kCustom) {}
  std::string name_;
  std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
