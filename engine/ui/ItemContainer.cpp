/*
 * Keeps an ordered list of items in step with the children of one inner node, and has the subclass
 * lay them out after each change.
 */
#include "ui/ItemContainer.h"

#include <algorithm>

namespace engine {

bool ItemContainer::init() {
  Layout::init();
  // Has to follow Layout::init(), which turns touch off.
  setTouchEnabled(true);
  setClippingEnabled(true);
  inner_ = Node::create();
  addChild(inner_);
  scheduleUpdate();
  return true;
}

void ItemContainer::insertItem(Widget* item, size_t index) {
  if (!item) return;
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<long>(index), item);
  inner_->addChild(item);
  relayout();
}

void ItemContainer::removeItemAt(size_t index) {
  if (index >= items_.size()) return;
  Widget* item = items_[index];
  // The list gives up its pointer first, since removing the child can free the item.
  items_.erase(items_.begin() + static_cast<long>(index));
  inner_->removeChild(item);
  relayout();
}

void ItemContainer::removeEveryItem() {
  items_.clear();
  inner_->removeAllChildren();
  relayout();
}

}  // namespace engine
