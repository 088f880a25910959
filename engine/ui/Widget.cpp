/*
 * Turns a touch into began, moved, ended and cancelled events for a widget's callback. onEnter()
 * registers a listener that leads to the onTouch methods, and onExit() removes it, so a widget
 * hears touches while it is in the scene. Each accepted touch is also passed up the parents by
 * propagate(), which lets an ancestor follow it and take it over with cancelPress();
 * pressCancelled_ then silences this widget until its next accepted touch.
 */
#include "ui/Widget.h"

#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "ui/Layout.h"

namespace engine {

Widget* Widget::create() { return createRef<Widget>(); }

Widget::~Widget() {
  // Covers a widget destroyed while it still holds its listener; onExit() clears the pointer, so
  // the reference is not released twice.
  if (listener_) listener_->release();
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool on) {
  if (on == highlighted_) return;
  highlighted_ = on;
  onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  const Vec2 p = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

bool Widget::acceptsTouch(const Vec2& worldPoint) const {
  return enabled_ && touchEnabled_ && isVisibleInTree() && hitTest(worldPoint) && insideClippingAncestors(worldPoint);
}

// A cell scrolled out of a list's clipped box is not drawn there, so it cannot be touched there.
bool Widget::insideClippingAncestors(const Vec2& worldPoint) const {
  for (const Node* n = getParent(); n; n = n->getParent()) {
    const auto* panel = dynamic_cast<const Layout*>(n);
    if (panel && panel->isClippingEnabled() && !panel->hitTest(worldPoint)) return false;
  }
  return true;
}

void Widget::onEnter() {
  Node::onEnter();
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  // This reference is the widget's own, given back by onExit() or the destructor.
  listener_->retain();
  listener_->setSwallowTouches(swallow_);
  listener_->setModal(isModal());
  listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
  listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onExit() {
  if (listener_) {
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
  }
  highlighted_ = false;
  Node::onExit();
}

void Widget::cancelPress() {
  if (pressCancelled_) return;
  pressCancelled_ = true;
  highlighted_ = false;
  onPressStateChanged();
  emit(TouchEventType::kCanceled);
}

void Widget::propagate(TouchEventType phase, Touch* touch) {
  // An ancestor's handler may drop this widget, which must live until the walk up the parents is
  // done.
  RefPtr<Widget> keep(this);
  for (Node* p = getParent(); p; p = p->getParent()) {
    if (auto* view = dynamic_cast<Widget*>(p)) view->interceptTouch(phase, this, touch);
  }
}

bool Widget::onTouchBegan(Touch* touch) {
  touchBegan_ = touch->getLocation();
  if (!acceptsTouch(touchBegan_)) return false;
  pressCancelled_ = false;
  highlighted_ = true;
  onPressStateChanged();
  emit(TouchEventType::kBegan);
  propagate(TouchEventType::kBegan, touch);
  return true;
}

void Widget::onTouchMoved(Touch* touch) {
  // Ancestors hear the move first, and also after a cancelled press: a scrolling view may call
  // cancelPress() within this call, and it needs the later moves to go on scrolling.
  propagate(TouchEventType::kMoved, touch);
  if (pressCancelled_) return;
  touchMoved_ = touch->getLocation();
  const bool inside = hitTest(touchMoved_);
  if (inside != highlighted_) {
    highlighted_ = inside;
    onPressStateChanged();
  }
  emit(TouchEventType::kMoved);
}

void Widget::onTouchEnded(Touch* touch) {
  propagate(TouchEventType::kEnded, touch);
  touchEnded_ = touch->getLocation();
  if (pressCancelled_) return;
  // The press must still be highlighted and be released on the widget; a finger that slid off and
  // lifted there ends as kCanceled.
  const bool inside = highlighted_ && hitTest(touchEnded_);
  highlighted_ = false;
  onPressStateChanged();
  emit(inside ? TouchEventType::kEnded : TouchEventType::kCanceled);
}

void Widget::onTouchCancelled(Touch* touch) {
  propagate(TouchEventType::kCanceled, touch);
  touchEnded_ = touch->getLocation();
  if (pressCancelled_) return;
  highlighted_ = false;
  onPressStateChanged();
  emit(TouchEventType::kCanceled);
}

void Widget::emit(TouchEventType type) {
  if (!touchCallback_) return;
  RefPtr<Widget> keep(this);  // the handler may remove this widget
  // A copy, since the handler may call addTouchEventListener() and replace the function that is
  // running.
  TouchCallback callback = touchCallback_;
  callback(this, type);
}

}  // namespace engine
