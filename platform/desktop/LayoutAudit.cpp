#include "LayoutAudit.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/EditBox.h"
#include "ui/ItemContainer.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace {
using engine::Node;
using engine::Rect;

// Points two boxes may share at their edges (outlines, shadows) without counting as on top.
constexpr float kSlack = 2;
// A layer whose touch-taking background covers this much of the screen is modal.
constexpr float kModalShare = 0.75f;

enum class Kind { kTouchable, kButton, kLabel, kCover };  // kButton: shown but taking no touches

struct Element {
  Node* node;
  Rect box;  // world, design points, cut by clipping ancestors
  Kind kind;
};

Rect worldBox(const Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::AffineTransform t = node->getNodeToWorldTransform();
  const engine::Vec2 corners[4] = {t.apply(engine::Vec2(0, 0)), t.apply(engine::Vec2(size.width, 0)),
                                   t.apply(engine::Vec2(0, size.height)),
                                   t.apply(engine::Vec2(size.width, size.height))};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const engine::Vec2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
  const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

bool overlaps(const Rect& a, const Rect& b) {
  const Rect both = intersection(a, b);
  return both.size.width > kSlack && both.size.height > kSlack;
}

std::string nameOf(const Node* node) {
  std::string path;
  for (const Node* n = node; n && n->getParent(); n = n->getParent()) {
    if (n->getName().empty()) continue;
    path = n->getName() + (path.empty() ? "" : "/" + path);
    if (path.size() > 60) break;
  }
  return path.empty() ? node->getDescription() : path;
}

std::string boxText(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", static_cast<double>(r.getMinX()),
                static_cast<double>(r.getMinY()), static_cast<double>(r.getMaxX()), static_cast<double>(r.getMaxY()));
  return text;
}

bool isShown(const Node* node) { return node->isVisibleInTree() && node->getDisplayedOpacity() > 8; }

bool isHostCover(const Node* node) {
  const std::string& name = node->getName();
  if (name == "host_banner") return true;
  // An icon ad's face: the first child of its "host_icon_N" node.
  const Node* parent = node->getParent();
  return parent && parent->getName().rfind("host_icon_", 0) == 0 && dynamic_cast<const engine::LayerColor*>(node);
}

// The elements of one layer (a child of the scene), cut by the lists and pages that clip them.
void collect(Node* node, const Rect& clip, std::vector<Element>& out, bool& modal, float screenArea) {
  if (!isShown(node)) return;
  Rect inner = clip;
  const Rect box = intersection(worldBox(node), clip);
  auto* widget = dynamic_cast<engine::Widget*>(node);
  const bool empty = box.size.width <= 0 || box.size.height <= 0;
  if (isHostCover(node)) {
    if (!empty) out.push_back({node, box, Kind::kCover});
  } else if (dynamic_cast<engine::Button*>(node) || dynamic_cast<engine::CheckBox*>(node) ||
             dynamic_cast<engine::EditBox*>(node)) {
    if (!empty)
      out.push_back({node, box, widget->isTouchEnabled() && widget->isEnabled() ? Kind::kTouchable : Kind::kButton});
  } else if (auto* text = dynamic_cast<engine::Text*>(node)) {
    if (!empty && !text->getString().empty()) out.push_back({node, box, Kind::kLabel});
  } else if (widget && box.size.width * box.size.height >= kModalShare * screenArea &&
             (widget->isTouchEnabled() ||
              (dynamic_cast<engine::Layout*>(node) && !dynamic_cast<engine::ItemContainer*>(node)))) {
    modal = true;  // a popup's shade, a dialog's blocker
  }
  if (auto* layout = dynamic_cast<engine::Layout*>(node); layout && layout->isClippingEnabled()) {
    inner = intersection(clip, worldBox(node));
  }
  for (Node* child : node->getChildren()) collect(child, inner, out, modal, screenArea);
}

bool isAncestor(const Node* ancestor, const Node* node) {
  for (const Node* n = node; n; n = n->getParent()) {
    if (n == ancestor) return true;
  }
  return false;
}

// A label belongs to a button inside it, or to one in the same small group (a cell, a button
// with its caption): their nearest common node lies at most two levels above the button and
// below the layer's root.
bool belongsTo(const Node* label, const Node* button, const Node* layerRoot) {
  if (isAncestor(button, label)) return true;
  const Node* group = button->getParent();
  for (int level = 0; level < 2 && group && group != layerRoot; ++level, group = group->getParent()) {
    if (isAncestor(group, label)) return true;
  }
  return false;
}

// The child of a scene that holds `node`: a layout, a popup, the banner strip, the shell's overlay.
Node* layerOf(Node* node) {
  while (node->getParent() && !dynamic_cast<engine::Scene*>(node->getParent())) node = node->getParent();
  return node;
}
}  // namespace

std::vector<std::string> LayoutAudit::check(Node* scene) {
  std::vector<std::string> faults;
  if (!scene) return faults;
  // The game's scene inside its plain wrapper; the shell's overlay is the wrapper's other child.
  const engine::Size visible = engine::Director::getInstance()->getRenderer()->getDesignSize();
  const Rect screen(0, 0, visible.width, visible.height);
  std::vector<Node*> layers;
  std::function<void(Node*)> gather = [&](Node* parent) {
    for (Node* child : parent->getChildren()) {
      if (dynamic_cast<engine::Scene*>(child)) {
        gather(child);
      } else {
        layers.push_back(child);
      }
    }
  };
  gather(scene);
  // Top first: draw order is z-order, then arrival.
  std::stable_sort(layers.begin(), layers.end(), [](const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
    return a->getOrderOfArrival() > b->getOrderOfArrival();
  });
  std::vector<Element> elements;
  const Rect everywhere(-1e6f, -1e6f, 2e6f, 2e6f);
  for (Node* layer : layers) {
    bool modal = false;
    collect(layer, everywhere, elements, modal, visible.width * visible.height);
    if (modal) break;
  }
  auto isHost = [](const Node* n) {
    for (; n; n = n->getParent()) {
      if (n->getName() == "host_overlay") return true;
    }
    return false;
  };
  const Rect inside(screen.getMinX() - 1, screen.getMinY() - 1, screen.size.width + 2, screen.size.height + 2);
  for (const Element& e : elements) {
    if (e.kind == Kind::kCover || isHost(e.node)) continue;
    const Rect in = intersection(e.box, inside);
    if (in.size.width < e.box.size.width - 0.5f || in.size.height < e.box.size.height - 0.5f) {
      faults.push_back(nameOf(e.node) + " " + boxText(e.box) + " lies off the screen " + boxText(screen));
    }
  }
  for (size_t i = 0; i < elements.size(); ++i) {
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const Element& a = elements[i];
      const Element& b = elements[j];
      if (!overlaps(a.box, b.box) || isAncestor(a.node, b.node) || isAncestor(b.node, a.node)) continue;
      const bool touchA = a.kind == Kind::kTouchable || a.kind == Kind::kCover;
      const bool touchB = b.kind == Kind::kTouchable || b.kind == Kind::kCover;
      if (a.kind == Kind::kCover && b.kind == Kind::kCover) continue;
      if (touchA && touchB) {
        faults.push_back(nameOf(a.node) + " and " + nameOf(b.node) + " take touches on top of each other at " +
                         boxText(intersection(a.box, b.box)));
        continue;
      }
      // A label on a button (touchable or not) or under a cover.
      const bool labelA = a.kind == Kind::kLabel, labelB = b.kind == Kind::kLabel;
      if (labelA == labelB) continue;
      const Element& label = labelA ? a : b;
      const Element& button = labelA ? b : a;
      if (isHost(label.node) && isHost(button.node)) continue;
      if (layerOf(label.node)->getName() == "bannerBackground") continue;  // the strip the banner covers
      if (button.kind != Kind::kCover && belongsTo(label.node, button.node, layerOf(button.node))) continue;
      faults.push_back("label " + nameOf(label.node) + " lies on " + nameOf(button.node) + " at " +
                       boxText(intersection(label.box, button.box)));
    }
  }
  return faults;
}
