/*
 * Places pages side by side in the inner node and shows one by moving that node to
 * pageX(current_), which is -600 for page 2 at width 300. A drag moves the node freely; settle()
 * then picks the page and starts a slide, which update() carries out frame by frame. current_ is
 * the page being headed for and eventPage_ the last one announced, so the event fires when they
 * differ at the end of a slide.
 */
#include "ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "input/Touch.h"

namespace engine {

PageView* PageView::create() { return createRef<PageView>(); }

void PageView::addPage(Widget* page) { insertItem(page, items().size()); }

void PageView::insertPage(Widget* page, size_t index) { insertItem(page, index); }

void PageView::removePageAtIndex(size_t index) {
  if (index >= items().size()) return;
  removeItemAt(index);
  // Removing the last of three pages while it is shown moves current_ from 2 to 1. The test
  // against 0 keeps the unsigned subtraction from wrapping when no page is left.
  if (current_ >= items().size() && current_ > 0) current_ = items().size() - 1;
  layoutPages();
  inner_->setPositionX(pageX(current_));
}

void PageView::removeAllPages() {
  removeEveryItem();
  current_ = eventPage_ = 0;
  inner_->setPositionX(0);
}

void PageView::layoutPages() {
  const Size& size = getContentSize();
  for (size_t i = 0; i < items().size(); ++i) {
    Widget* page = items()[i];
    // With the anchor at the lower left corner, a page's position is simply its index times the
    // width.
    page->setAnchorPoint(Vec2::ZERO);
    page->setContentSize(size);
    page->setPosition(Vec2(static_cast<float>(i) * size.width, 0));
  }
}

void PageView::onContentSizeChanged() {
  if (!inner_) return;
  layoutPages();
  inner_->setPositionX(pageX(current_));
}

void PageView::setCurrentPageIndex(size_t index) {
  if (items().empty()) return;
  // Moving eventPage_ along with current_ is what keeps a jump silent.
  current_ = eventPage_ = std::min(index, items().size() - 1);
  sliding_ = false;
  inner_->setPositionX(pageX(current_));
}

void PageView::scrollToPage(size_t index) {
  if (items().empty()) return;
  // eventPage_ stays behind here, which lets update() notice the turn on arrival.
  current_ = std::min(index, items().size() - 1);
  sliding_ = true;
}

void PageView::onTouchMoved(Touch* touch) {
  Widget::onTouchMoved(touch);
  dragging_ = true;
  // The finger takes over from a slide still under way.
  sliding_ = false;
  inner_->setPositionX(inner_->getPositionX() + touch->getDelta().x);
}

void PageView::interceptTouch(TouchEventType phase, Widget* sender, Touch* touch) {
  constexpr float kSlop = 10;  // points a finger may wander before a tap becomes a page drag
  const float dx = touch->getLocation().x - touch->getStartLocation().x;
  if (phase == TouchEventType::kMoved) {
    if (!dragging_ && std::fabs(dx) > kSlop) {
      dragging_ = true;
      sliding_ = false;
      sender->cancelPress();
    }
    if (dragging_) inner_->setPositionX(inner_->getPositionX() + touch->getDelta().x);
  } else if (phase != TouchEventType::kBegan && dragging_) {
    settle(dx);
  }
}

// Turns at most one page. At width 300 the default threshold is 150, so a drag of -160 goes to the
// next page and one of -140 returns to the current one; at either end the view also returns.
void PageView::settle(float dragDistance) {
  dragging_ = false;
  const float threshold = threshold_ > 0 ? threshold_ : getContentSize().width / 2;
  size_t target = current_;
  if (dragDistance < -threshold && current_ + 1 < items().size()) target = current_ + 1;
  if (dragDistance > threshold && current_ > 0) target = current_ - 1;
  scrollToPage(target);
}

void PageView::onTouchEnded(Touch* touch) {
  Widget::onTouchEnded(touch);
  settle(touch->getLocation().x - getTouchBeganPosition().x);
}

void PageView::onTouchCancelled(Touch* touch) {
  Widget::onTouchCancelled(touch);
  settle(touch->getLocation().x - getTouchBeganPosition().x);
}

void PageView::update(float dt) {
  if (!sliding_ || dragging_) return;
  const float target = pageX(current_);
  const float x = inner_->getPositionX();
  float next = x + (target - x) * std::min(1.f, dt * 15);
  // Snapping within one point makes next equal target exactly, which the test for arrival below
  // depends on.
  if (std::fabs(next - target) < 1) next = target;
  inner_->setPositionX(next);
  if (next != target) return;
  sliding_ = false;
  if (eventPage_ == current_) return;
  // Recorded before the callback runs, so a handler may start another slide from inside it.
  eventPage_ = current_;
  if (!eventCallback_) return;
  // The handler may drop the view or replace the listener; the reference and the copied function
  // keep both alive until it returns.
  RefPtr<PageView> keep(this);
  EventCallback callback = eventCallback_;
  callback(this, EventType::kTurning);
}

}  // namespace engine
