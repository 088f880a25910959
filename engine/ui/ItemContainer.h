#pragma once
#include <cstddef>
#include <vector>

#include "ui/Layout.h"

namespace engine {

// A clipped, touchable panel whose widgets sit in one inner node that scrolls; the list and
// page views are two ways of laying those widgets out and dragging them.
class ItemContainer : public Layout {
 public:
  bool init() override;
  Node* getInnerContainer() const { return inner_; }

 protected:
  const std::vector<Widget*>& items() const { return items_; }
  Widget* itemAt(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
  // Each change lays the items out again through relayout().
  void insertItem(Widget* item, size_t index);
  void removeItemAt(size_t index);
  void removeEveryItem();
  virtual void relayout() = 0;

  Node* inner_ = nullptr;
  bool dragging_ = false;

 private:
  std::vector<Widget*> items_;
};

}  // namespace engine
