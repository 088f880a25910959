#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers touches and named custom events. Touch listeners tied to a node are served in
// scene-graph order: the node drawn on top first. Listeners of nodes outside the running
// scene, or paused with their node, receive nothing, and neither do those of nodes drawn
// beneath the topmost modal listener's node (see EventListenerTouchOneByOne::setModal).
class EventDispatcher {
 public:
  ~EventDispatcher();
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> callback);
  void removeEventListener(EventListener* listener);
  // Every listener registered under this name, whoever registered it.
  void removeCustomEventListeners(const std::string& name);
  void removeEventListenersForNode(Node* node);
  void removeAllEventListeners();
  void pauseEventListenersForNode(Node* node);
  void resumeEventListenersForNode(Node* node);
  size_t countCustomEventListeners(const std::string& name) const;

  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

  // Touch delivery can be switched off (during scene transitions).
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

 private:
  void dispatchTouch(EventTouch* event);
  void dispatchCustom(EventCustom* event);
  using DrawOrder = std::unordered_map<const Node*, int>;
  std::vector<EventListener*> touchListenersInOrder(bool oneByOne, DrawOrder& order);
  // The draw index of the topmost modal listener's node; -1 when none is deliverable.
  int coverIndex(const std::vector<EventListener*>& oneByOne, DrawOrder& order) const;
  bool isDeliverable(const EventListener* listener) const;
  void add(EventListener* listener);
  void purge();

  std::vector<EventListener*> listeners_;
  int dispatching_ = 0;
  bool enabled_ = true;
  unsigned int nextSerial_ = 1;
};

}  // namespace engine
