#pragma once
#include <vector>

#include "ui/ItemContainer.h"

namespace engine {

// A vertical list of items, top to bottom with a margin between them, scrolled by dragging
// and clipped to its box. With bounce on, a drag may pull past either end and springs back.
class ListView : public ItemContainer {
 public:
  enum class Direction { kVertical };
  static ListView* create();
  std::string getDescription() const override { return "ListView"; }

  void setDirection(Direction) {}
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, size_t index);
  void removeItem(size_t index);
  void removeAllItems();
  const std::vector<Widget*>& getItems() const { return items(); }
  Widget* getItem(size_t index) const { return itemAt(index); }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setScrollBarEnabled(bool) {}
  // How far the list is scrolled down from its top, in points (0 at the top).
  float getScrollOffset() const;
  void jumpToTop();
  void jumpToBottom();
  void doLayout();
  void update(float dt) override;

 protected:
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onContentSizeChanged() override;
  void relayout() override { doLayout(); }
  void interceptTouch(TouchEventType phase, Widget* sender, Touch* touch) override;

 private:
  void scrollBy(float dy);
  float contentHeight() const;
  float maxOffset() const;
  void setScrollOffset(float offset);
  float margin_ = 0;
  float offset_ = 0;
  bool bounce_ = false;
};

}  // namespace engine
