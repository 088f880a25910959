#pragma once
#include <vector>

#include "SceneBase/BackKey.h"
#include "base/Geometry.h"
#include "scene/Director.h"
#include "ui/PopupShade.h"

namespace testing_support {

inline bool isInside(const engine::Node* node, const engine::Node* root) {
  for (; node; node = node->getParent()) {
    if (node == root) return true;
  }
  return false;
}

// Points of a grid over the visible screen where a tap would reach no widget of `popup` but its
// shade: outside its buttons, on its frame, pictures and texts, and all around it.
inline std::vector<engine::Vec2> pointsOutsideButtons(const engine::Node* popup, float step = 60.f) {
  engine::Director* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  std::vector<engine::Vec2> points;
  for (float y = step / 2; y < size.height; y += step) {
    for (float x = step / 2; x < size.width; x += step) {
      const engine::Vec2 p(x, y);
      engine::Widget* claimant = BackKey::widgetAt(director->getRunningScene(), p);
      if (!isInside(claimant, popup) || dynamic_cast<engine::PopupShade*>(claimant)) points.push_back(p);
    }
  }
  return points;
}

}  // namespace testing_support
