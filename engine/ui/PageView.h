#pragma once
#include <functional>
#include <vector>

#include "ui/ItemContainer.h"

namespace engine {

// Horizontal pages the size of the view. A drag longer than the scroll threshold turns one page;
// a shorter one springs back. The page-turn event fires once the view has settled on a new page.
class PageView : public ItemContainer {
 public:
  enum class EventType { kTurning };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;

  static PageView* create();
  std::string getDescription() const override { return "PageView"; }

  void addPage(Widget* page);
  void insertPage(Widget* page, size_t index);
  void removePageAtIndex(size_t index);
  void removeAllPages();
  const std::vector<Widget*>& getPages() const { return items(); }
  size_t getCurrentPageIndex() const { return current_; }
  // Jumps without animation (no event).
  void setCurrentPageIndex(size_t index);
  // Slides to the page; the event fires when it arrives.
  void scrollToPage(size_t index);
  void setCustomScrollThreshold(float points) { threshold_ = points; }
  float getCustomScrollThreshold() const { return threshold_; }
  void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }
  void update(float dt) override;

 protected:
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onContentSizeChanged() override;
  void relayout() override { layoutPages(); }
  void interceptTouch(TouchEventType phase, Widget* sender, Touch* touch) override;

 private:
  void layoutPages();
  void settle(float dragDistance);
  float pageX(size_t index) const { return -static_cast<float>(index) * getContentSize().width; }
  size_t current_ = 0;
  size_t eventPage_ = 0;  // the page last announced
  float threshold_ = 0;   // 0: half the view's width
  bool sliding_ = false;
  EventCallback eventCallback_;
};

}  // namespace engine
