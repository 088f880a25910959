#include "SceneBase/ScreenShape.h"

#include <algorithm>
#include <string>

#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace {
engine::Director* director() { return engine::Director::getInstance(); }

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isHeldToTop(const std::string& name) { return endsWith(name, "_header") || name == "banner_panel"; }

// A picture as large as the design: a background.
bool isFullScreenPicture(engine::Node* node, float designHeight) {
  if (!dynamic_cast<engine::Sprite*>(node)) return false;
  const engine::Size size = node->getContentSize();
  return size.width >= ScreenShape::kDesignWidth && size.height >= designHeight;
}

void fill(engine::Node* node, int depth, float designHeight, float extra) {
  for (engine::Node* child : node->getChildren()) {
    if (isFullScreenPicture(child, designHeight)) {
      // Uniformly, so the picture is not stretched; its sides run off the screen.
      const float grow = (designHeight + extra) / designHeight;
      child->setScale(child->getScaleX() * grow, child->getScaleY() * grow);
      child->setPositionY(child->getPositionY() * grow);
    } else if (isHeldToTop(child->getName())) {
      child->setPositionY(child->getPositionY() + extra);
      continue;
    }
    if (depth < 3) fill(child, depth + 1, designHeight, extra);
  }
}
}  // namespace

void ScreenShape::applyTo(engine::Director* d) {
  d->setDesignResolutionSize(kDesignWidth, kDesignHeight);
  d->setVisibleHeightRange(kShortestHeight, kTallestHeight);
}

float ScreenShape::visibleHeight() { return director()->getVisibleSize().height; }
float ScreenShape::designHeight() { return director()->getDesignResolutionSize().height; }
bool ScreenShape::isShort() { return visibleHeight() < designHeight(); }
float ScreenShape::shortfall() { return std::max(0.f, designHeight() - visibleHeight()); }
float ScreenShape::topOffset() { return visibleHeight() - designHeight(); }

void ScreenShape::fillExtraHeight(engine::Node* layout) {
  const float extra = topOffset();
  if (!layout || extra <= 0) return;
  fill(layout, 0, designHeight(), extra);
}
