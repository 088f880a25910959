#include "SceneBase/ScreenShape.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "ui/PopupShade.h"

namespace {
engine::Director* director() { return engine::Director::getInstance(); }

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isHeldToTop(const std::string& name) {
  return endsWith(name, "_header") || name == "banner_panel" || name == "header_shade";
}

// Held to the top on short screens too, where no rule of the scene's own moves them.
bool isStageInformation(const std::string& name) { return name == "stage_info" || name == "stage_info_event"; }

// A picture as large as the design (itself, or a small one scaled up): a background.
bool isFullScreenPicture(engine::Node* node, float designHeight) {
  if (!dynamic_cast<engine::Sprite*>(node)) return false;
  const engine::Size size = node->getContentSize();
  return size.width * std::abs(node->getScaleX()) >= ScreenShape::kDesignWidth &&
         size.height * std::abs(node->getScaleY()) >= designHeight;
}

void fill(engine::Node* node, int depth, float designHeight, float extra) {
  for (engine::Node* child : node->getChildren()) {
    if (isStageInformation(child->getName())) {
      child->setPositionY(child->getPositionY() + extra);
      continue;
    }
    if (extra <= 0) {
      if (depth < 3) fill(child, depth + 1, designHeight, extra);
      continue;
    }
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

namespace {
// The layouts' full-screen shades, and the touch guard every popup gets beneath its widgets.
bool isShade(const engine::Node* node) {
  const std::string& name = node->getName();
  return name == "popup_shade" || name == "front" || name == engine::PopupShade::kName;
}

// `transparentToo`: a node at opacity 0 counts (a popup measured before it fades in); else only
// what shows now does (a scene's effects wait at opacity 0, far larger than what they light up).
void growBox(engine::Node* node, float& bottom, float& top, bool& any, bool transparentToo = true) {
  if (!node->isVisible() || isShade(node) || (!transparentToo && node->getOpacity() == 0)) return;
  const engine::Size size = node->getContentSize();
  if (size.width > 0 && size.height > 0) {
    const engine::AffineTransform t = node->getNodeToWorldTransform();
    for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, size.height),
                                      engine::Vec2(0, size.height), engine::Vec2(size.width, 0)}) {
      const float y = t.apply(corner).y;
      bottom = any ? std::min(bottom, y) : y;
      top = any ? std::max(top, y) : y;
      any = true;
    }
  }
  for (engine::Node* child : node->getChildren()) growBox(child, bottom, top, any, transparentToo);
}
}  // namespace

bool ScreenShape::shownBox(engine::Node* node, float& bottom, float& top) {
  bool any = false;
  if (node) growBox(node, bottom, top, any);
  return any;
}

float ScreenShape::fitBetween(engine::Node* parent, std::initializer_list<const char*> names, float bottom, float top) {
  if (!parent) return 1.f;
  std::vector<engine::Node*> group;
  for (const char* name : names) {
    if (engine::Node* node = parent->getChildByName(name)) group.push_back(node);
  }
  return fitGroup(parent, group, bottom, top, false);
}

float ScreenShape::fitPopup(engine::Node* popup) {
  if (!popup) return 1.f;
  std::vector<engine::Node*> group;
  for (engine::Node* child : popup->getChildren()) {
    if (!isShade(child)) group.push_back(child);
  }
  constexpr float kMargin = 10;
  return fitGroup(popup, group, kBannerHeight + kMargin, visibleHeight() - kMargin, true);
}

float ScreenShape::fitGroup(engine::Node* parent, const std::vector<engine::Node*>& group, float bottom, float top,
                            bool transparentToo) {
  if (group.empty() || top <= bottom) return 1.f;
  float low = 0, high = 0;
  bool any = false;
  for (engine::Node* node : group) growBox(node, low, high, any, transparentToo);
  if (!any || (low >= bottom && high <= top)) return 1.f;
  const float scale = std::min(1.f, (top - bottom) / (high - low));
  // The group's middle goes to the band's middle, or as near as it may while it fits.
  const float middle = (low + high) / 2;
  const float half = (high - low) * scale / 2;
  const float target = std::clamp(middle, bottom + half, top - half);
  // Parent space: the layouts' parents are not scaled, so world heights are the parent's.
  const engine::Vec2 pivot = parent->convertToNodeSpace(engine::Vec2(kDesignWidth / 2, middle));
  const engine::Vec2 goal = parent->convertToNodeSpace(engine::Vec2(kDesignWidth / 2, target));
  engine::Node* holder = engine::Node::create();
  holder->setName("screen_fit");
  holder->setScale(scale);
  holder->setPosition(goal.x - pivot.x * scale, goal.y - pivot.y * scale);
  // Draw order is z-order, then arrival: the siblings drawn after the group arrive again after
  // the holder, so everything keeps its place in the order.
  const engine::Node* first = group.front();
  std::vector<engine::Node*> later;
  for (engine::Node* sibling : parent->getChildren()) {
    const bool inGroup = std::find(group.begin(), group.end(), sibling) != group.end();
    const bool after = sibling->getLocalZOrder() > first->getLocalZOrder() ||
                       (sibling->getLocalZOrder() == first->getLocalZOrder() &&
                        sibling->getOrderOfArrival() > first->getOrderOfArrival());
    if (!inGroup && after) later.push_back(sibling);
  }
  std::sort(later.begin(), later.end(), [](const engine::Node* a, const engine::Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
  });
  auto move = [](engine::Node* node, engine::Node* to) {
    node->retain();
    node->removeFromParentAndCleanup(false);
    to->addChild(node, node->getLocalZOrder());
    node->release();
  };
  parent->addChild(holder, first->getLocalZOrder());
  for (engine::Node* node : group) move(node, holder);
  for (engine::Node* node : later) move(node, parent);
  return scale;
}

void ScreenShape::fillExtraHeight(engine::Node* layout) {
  const float extra = topOffset();
  if (!layout || extra == 0) return;
  fill(layout, 0, designHeight(), extra);
}
