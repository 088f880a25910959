/*
 * Holds all listeners in one list, in the order they were added, and delivers custom events and
 * touches to them. Callbacks may add, remove or pause listeners, so removal only marks a listener,
 * and purge drops the marked ones when no delivery is running. A touch event goes first to the
 * one-by-one listeners, which can claim and swallow single touches, and what remains goes to the
 * all-at-once listeners. A modal listener shuts out the node listeners drawn beneath it in both
 * passes.
 */
#include "input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "input/Event.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace engine {
namespace {
bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

EventDispatcher::~EventDispatcher() {
  for (EventListener* l : listeners_) l->release();
}

void EventDispatcher::add(EventListener* listener) {
  // The list owns one reference per entry, given back by purge or by the destructor.
  listener->retain();
  listener->removed_ = false;
  listener->serial_ = nextSerial_++;
  listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) return;
  listener->node_ = node;
  // A listener on a node that is not running starts out paused and receives nothing until
  // resumeEventListenersForNode is called for that node.
  listener->paused_ = !node->isRunning();
  add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener) return;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority == 0 ? 1 : priority;  // 0 is the scene graph's place
  listener->paused_ = false;
  add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
  EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

// The argument is only compared as a pointer, so null or a listener that is not in the list has no
// effect.
void EventDispatcher::removeEventListener(EventListener* listener) {
  for (EventListener* l : listeners_) {
    if (l == listener) l->removed_ = true;
  }
  purge();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  for (EventListener* l : listeners_) {
    if (l->getKind() == EventListener::Kind::kCustom && static_cast<EventListenerCustom*>(l)->name_ == name) {
      l->removed_ = true;
    }
  }
  purge();
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
  for (EventListener* l : listeners_) {
    if (l->node_ == node) l->removed_ = true;
  }
  purge();
}

void EventDispatcher::removeAllEventListeners() {
  for (EventListener* l : listeners_) l->removed_ = true;
  purge();
}

void EventDispatcher::pauseEventListenersForNode(Node* node) {
  for (EventListener* l : listeners_) {
    if (l->node_ == node) l->paused_ = true;
  }
}

void EventDispatcher::resumeEventListenersForNode(Node* node) {
  for (EventListener* l : listeners_) {
    if (l->node_ == node) l->paused_ = false;
  }
}

size_t EventDispatcher::countCustomEventListeners(const std::string& name) const {
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [&](const EventListener* l) {
    // Listeners removed during a delivery are still in the list until purge, so they have to be
    // left out of the count here.
    return !l->removed_ && l->getKind() == EventListener::Kind::kCustom &&
           static_cast<const EventListenerCustom*>(l)->name_ == name;
  }));
}

void EventDispatcher::purge() {
  if (dispatching_ > 0) return;  // removed listeners are dropped once delivery is over
  // A partition keeps the pointers of the removed listeners at the tail, where remove_if would
  // leave unspecified values and nothing to release. Being stable, it also keeps the order in
  // which the others were added.
  auto it = std::stable_partition(listeners_.begin(), listeners_.end(), [](EventListener* l) { return !l->removed_; });
  std::vector<EventListener*> dropped(it, listeners_.end());
  listeners_.erase(it, listeners_.end());
  // Released only after the list has been cut, so that code run by a listener's destruction finds
  // no dangling entry in listeners_.
  for (EventListener* l : dropped) l->release();
}

// Asked again right before each callback, so a listener that an earlier callback removed, paused
// or disabled is passed over within the same event.
bool EventDispatcher::isDeliverable(const EventListener* l) const {
  return !l->removed_ && !l->paused_ && l->isEnabled();
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (!event) return;
  // A depth, not a flag, because a callback may dispatch another event: the inner call goes from 2
  // back to 1 and its purge does nothing, and the outermost one reaches 0 and cleans up.
  ++dispatching_;
  if (event->getType() == Event::Type::kTouch) {
    // enabled_ holds back touches only; custom events are delivered regardless.
    if (enabled_) dispatchTouch(static_cast<EventTouch*>(event));
  } else {
    dispatchCustom(static_cast<EventCustom*>(event));
  }
  --dispatching_;
  purge();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  EventCustom event(name, userData);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
  // Walks a copy, since a callback that adds a listener may reallocate listeners_; the new one
  // first hears the next event. Delivery follows the order of adding, and fixed priorities play no
  // part here.
  std::vector<EventListener*> snapshot = listeners_;
  for (EventListener* l : snapshot) l->retain();
  for (EventListener* l : snapshot) {
    if (l->getKind() == EventListener::Kind::kCustom && isDeliverable(l) && !event->isStopped()) {
      auto* custom = static_cast<EventListenerCustom*>(l);
      if (custom->name_ == event->getEventName() && custom->callback_) custom->callback_(event);
    }
  }
  for (EventListener* l : snapshot) l->release();
}

std::vector<EventListener*> EventDispatcher::touchListenersInOrder(bool oneByOne, DrawOrder& order) {
  const auto kind = oneByOne ? EventListener::Kind::kTouchOneByOne : EventListener::Kind::kTouchAllAtOnce;
  std::vector<EventListener*> result;
  for (EventListener* l : listeners_) {
    if (l->getKind() != kind) continue;
    if (l->node_ && order.find(l->node_) == order.end()) continue;  // not on screen
    result.push_back(l);
  }
  // Three groups: negative fixed priorities, then listeners on nodes, then positive ones.
  // Priorities 3 and -5 and a node listener are served as -5, node, 3.
  auto rank = [&](const EventListener* l) { return l->node_ ? 0 : (l->fixedPriority_ < 0 ? -1 : 1); };
  std::stable_sort(result.begin(), result.end(), [&](const EventListener* a, const EventListener* b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    // A higher index was drawn later and so lies on top. Two listeners on the same node compare
    // equal, and the stable sort leaves them in the order they were added.
    if (rank(a) == 0) return order[a->node_] > order[b->node_];  // topmost first
    if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
    return a->serial_ < b->serial_;
  });
  return result;
}

// Returns the draw index of the topmost deliverable modal listener, or -1 when there is none. It
// relies on the sorting done by touchListenersInOrder, so the first match is the topmost.
int EventDispatcher::coverIndex(const std::vector<EventListener*>& oneByOne, DrawOrder& order) const {
  for (const EventListener* l : oneByOne) {  // topmost first
    if (l->node_ && isDeliverable(l) && static_cast<const EventListenerTouchOneByOne*>(l)->modal_) {
      return order[l->node_];
    }
  }
  return -1;
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
  using Code = EventTouch::EventCode;
  std::vector<Touch*> remaining = event->getTouches();
  // One walk of the scene graph serves both kinds of listener.
  DrawOrder order;
  int next = 0;
  for (const Node* node : Node::inDrawOrder(Director::getInstance()->getRunningScene())) order[node] = next++;
  std::vector<EventListener*> oneByOne = touchListenersInOrder(true, order);
  // Worked out once per event, so a popup opened by one of the callbacks below starts to cover
  // others with the next event.
  const int cover = coverIndex(oneByOne, order);
  // With a modal listener at index 7, listeners on nodes 0 to 6 are beneath it. Those on node 7 or
  // higher are not, and neither are fixed ones, which have no node.
  auto beneath = [&](const EventListener* l) { return cover >= 0 && l->node_ && order[l->node_] < cover; };
  for (EventListener* l : oneByOne) l->retain();
  // Goes over the event's own touches, because remaining loses entries inside the loop.
  for (Touch* touch : event->getTouches()) {
    for (EventListener* base : oneByOne) {
      auto* l = static_cast<EventListenerTouchOneByOne*>(base);
      if (!isDeliverable(l) || event->isStopped()) continue;
      event->setCurrentTarget(l->node_);
      bool claimed = false;
      const int id = touch->getId();
      const Code code = event->getEventCode();
      if (code == Code::kBegan) {
        // Returning true from onTouchBegan claims the touch, and later phases reach only listeners
        // that hold a claim on its id. One without this handler, or one beneath a modal listener,
        // never gets a claim.
        if (!beneath(l) && l->onTouchBegan && l->onTouchBegan(touch, event)) {
          l->claimed_.push_back(id);
          claimed = true;
        }
      } else if (contains(l->claimed_, id)) {
        // The claim stays until the touch is up, so the touch stays swallowed; a popup that
        // came over the listener meanwhile ended it for the listener, as cancelled.
        claimed = true;
        const bool over = code == Code::kEnded || code == Code::kCancelled;
        // Has to be read before the ids are erased below, or the final event would reach a
        // listener that was already told of the cancel.
        const bool endedEarly = contains(l->cancelled_, id);
        if (over) {
          l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), id), l->claimed_.end());
          l->cancelled_.erase(std::remove(l->cancelled_.begin(), l->cancelled_.end(), id), l->cancelled_.end());
        }
        if (endedEarly) {
          // Nothing more for it.
        } else if (beneath(l)) {
          // Say a popup covers a listener holding touch 3. The next move adds 3 to cancelled_ and
          // calls onTouchCancelled once, further moves call nothing, and the final event clears 3
          // from both lists. If the final event comes first, it is reported as cancelled and needs
          // no entry.
          if (!over) l->cancelled_.push_back(id);
          if (l->onTouchCancelled) l->onTouchCancelled(touch, event);
        } else if (code == Code::kMoved) {
          if (l->onTouchMoved) l->onTouchMoved(touch, event);
        } else {
          auto& handler = code == Code::kEnded ? l->onTouchEnded : l->onTouchCancelled;
          if (handler) handler(touch, event);
        }
      }
      // The break keeps the touch from the listeners further down the order, and the erase keeps
      // it from the all-at-once pass. Without swallow_, several listeners can claim the same
      // touch.
      if (claimed && l->swallow_) {
        remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
        break;
      }
    }
  }
  for (EventListener* l : oneByOne) l->release();
  if (remaining.empty() || event->isStopped()) return;

  // Gathered after the first pass, so listeners added or removed by its callbacks are accounted
  // for. The draw order is still the earlier one, so a node that was not in it gets no touch yet.
  std::vector<EventListener*> allAtOnce = touchListenersInOrder(false, order);
  for (EventListener* l : allAtOnce) l->retain();
  for (EventListener* base : allAtOnce) {
    auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
    if (!isDeliverable(l) || event->isStopped()) continue;
    event->setCurrentTarget(l->node_);
    Code code = event->getEventCode();
    if (beneath(l)) {
      // Covered by a popup: nothing begins or moves; touches from before end as cancelled.
      if (code == Code::kBegan || code == Code::kMoved) continue;
      // Only the local code changes, which picks the handler; the event itself keeps its own code.
      code = Code::kCancelled;
    }
    switch (code) {
      case Code::kBegan:
        // These listeners make no claims: each call gets all touches that were not swallowed, as
        // one list.
        if (l->onTouchesBegan) l->onTouchesBegan(remaining, event);
        break;
      case Code::kMoved:
        if (l->onTouchesMoved) l->onTouchesMoved(remaining, event);
        break;
      case Code::kEnded:
        if (l->onTouchesEnded) l->onTouchesEnded(remaining, event);
        break;
      case Code::kCancelled:
        if (l->onTouchesCancelled) l->onTouchesCancelled(remaining, event);
        break;
    }
  }
  for (EventListener* l : allAtOnce) l->release();
}

}  // namespace engine
