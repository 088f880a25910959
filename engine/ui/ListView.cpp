/*
 * Stacks items downwards inside the inner node and scrolls by moving that node. Drags arrive by
 * two routes, from touches on the list itself and from touches on its items through
 * interceptTouch(), and both end in scrollBy(). While dragging_ is set, update() leaves the offset
 * alone; once it is cleared, update() eases an offset outside 0..maxOffset() back into range.
 */
#include "ui/ListView.h"

#include <algorithm>

#include "input/Touch.h"

namespace engine {

ListView* ListView::create() { return createRef<ListView>(); }

void ListView::pushBackCustomItem(Widget* item) { insertItem(item, items().size()); }

void ListView::insertCustomItem(Widget* item, size_t index) { insertItem(item, index); }

void ListView::removeItem(size_t index) { removeItemAt(index); }

void ListView::removeAllItems() { removeEveryItem(); }

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  doLayout();
}

float ListView::contentHeight() const {
  float h = 0;
  for (size_t i = 0; i < items().size(); ++i) h += items()[i]->getBoundingBox().size.height + (i ? margin_ : 0);
  return h;
}

// Three items 40 high with margin 10 make 140; in a box 100 high the list can scroll 40. Content
// shorter than the box gives 0, so it stays at the top.
float ListView::maxOffset() const { return std::max(0.f, contentHeight() - getContentSize().height); }

float ListView::getScrollOffset() const { return offset_; }

void ListView::setScrollOffset(float offset) {
  offset_ = offset;
  // A larger offset raises the inner node, which brings lower items into the box.
  inner_->setPositionY(offset_);
}

void ListView::doLayout() {
  // Items hang from the top edge, each placed by its own anchor.
  float top = getContentSize().height;
  for (Widget* item : items()) {
    const Rect box = item->getBoundingBox();
    const Vec2 anchor = item->getAnchorPoint();
    const float h = box.size.height, w = box.size.width;
    item->setPosition(Vec2(w * anchor.x, top - h + h * anchor.y));
    top -= h + margin_;
  }
  // Fewer items or a taller box can lower the maximum, so the old offset is fitted to the new
  // range.
  setScrollOffset(std::clamp(offset_, 0.f, maxOffset()));
}

void ListView::jumpToTop() { setScrollOffset(0); }
void ListView::jumpToBottom() { setScrollOffset(maxOffset()); }

void ListView::onContentSizeChanged() {
  // inner_ is null until init() has made it, and an earlier size change has nothing to lay out.
  if (inner_) doLayout();
}

void ListView::scrollBy(float dy) {
  float next = offset_ + dy;
  if (!bounce_) next = std::clamp(next, 0.f, maxOffset());
  setScrollOffset(next);
}

void ListView::onTouchMoved(Touch* touch) {
  Widget::onTouchMoved(touch);
  dragging_ = true;
  scrollBy(touch->getDelta().y);
}

void ListView::interceptTouch(TouchEventType phase, Widget* sender, Touch* touch) {
  constexpr float kSlop = 10;  // points a finger may wander before a tap becomes a scroll
  if (phase == TouchEventType::kMoved) {
    // Measured from where the touch began, so slow drags count too: moves of 6 and then 5 points
    // make 11 and start the scroll. The item's press is cancelled so that lifting the finger does
    // not also click it.
    if (!dragging_ && std::abs(touch->getLocation().y - touch->getStartLocation().y) > kSlop) {
      dragging_ = true;
      sender->cancelPress();
    }
    if (dragging_) scrollBy(touch->getDelta().y);
  } else if (phase != TouchEventType::kBegan) {
    dragging_ = false;
  }
}

void ListView::onTouchEnded(Touch* touch) {
  dragging_ = false;
  Widget::onTouchEnded(touch);
}

void ListView::onTouchCancelled(Touch* touch) {
  dragging_ = false;
  Widget::onTouchCancelled(touch);
}

// At 60 frames a second each step covers 12 / 60 = 0.2 of the remaining gap. The cap of 1 keeps a
// long frame from overshooting, and the last half point is snapped so that the motion ends.
void ListView::update(float dt) {
  if (dragging_) return;
  const float target = std::clamp(offset_, 0.f, maxOffset());
  if (target == offset_) return;
  // Spring back past the ends: most of the way within a few frames.
  const float next = offset_ + (target - offset_) * std::min(1.f, dt * 12);
  setScrollOffset(std::abs(next - target) < 0.5f ? target : next);
}

}  // namespace engine
