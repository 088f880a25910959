#include "SceneBase/BackKey.h"

#include "SceneBase/SceneVane.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "input/TouchInput.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Widget.h"

using engine::Director;
using engine::Node;
using engine::Widget;

namespace {
bool isNamedOneOf(const Node* node, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (node->getName() == name) return true;
  }
  return false;
}

// The widget that claims a touch beginning at `point`: the topmost one taking touches there,
// past those that let touches through.
Widget* claimantAt(const std::vector<Node*>& drawOrder, const engine::Vec2& point) {
  for (size_t i = drawOrder.size(); i-- > 0;) {
    auto* widget = dynamic_cast<Widget*>(drawOrder[i]);
    if (widget && widget->acceptsTouch(point) && widget->isSwallowTouches()) return widget;
  }
  return nullptr;
}

// Whether a touch beginning at the widget's centre reaches it: no widget above takes the touch
// there and swallows it first.
bool isReachable(const Widget* target, const std::vector<Node*>& drawOrder) {
  const engine::Vec2 centre = target->getWorldCenter();
  for (size_t i = drawOrder.size(); i-- > 0;) {
    auto* widget = dynamic_cast<const Widget*>(drawOrder[i]);
    if (!widget || !widget->acceptsTouch(centre)) continue;
    if (widget == target) return true;
    if (widget->isSwallowTouches()) return false;
  }
  return false;
}

}  // namespace

const std::vector<std::string>& BackKey::popupButtonNames() {
  static const std::vector<std::string> names = {"button_resume", "button_close", "alert_button_cancel",
                                                 "button_cancel"};
  return names;
}

Widget* BackKey::widgetAt(engine::Scene* scene, const engine::Vec2& point) {
  return claimantAt(Node::inDrawOrder(scene), point);
}

Widget* BackKey::findReachable(engine::Scene* scene, const std::vector<std::string>& names) {
  const std::vector<Node*> drawOrder = Node::inDrawOrder(scene);
  for (const std::string& name : names) {
    for (size_t i = drawOrder.size(); i-- > 0;) {
      auto* widget = dynamic_cast<Widget*>(drawOrder[i]);
      if (widget && widget->getName() == name && isReachable(widget, drawOrder)) return widget;
    }
  }
  return nullptr;
}

Widget* BackKey::findTarget(engine::Scene* scene) {
  // The topmost popup button of any kind first: a popup over a popup closes before the one below.
  const std::vector<Node*> drawOrder = Node::inDrawOrder(scene);
  for (size_t i = drawOrder.size(); i-- > 0;) {
    auto* widget = dynamic_cast<Widget*>(drawOrder[i]);
    if (widget && isNamedOneOf(widget, popupButtonNames()) && isReachable(widget, drawOrder)) return widget;
  }
  return findReachable(scene, {kPauseButtonName, kBackButtonName});
}

bool BackKey::isSceneChanging() {
  Director* director = Director::getInstance();
  engine::Scene* scene = director->getRunningScene();
  if (!scene || scene->getSceneClassName() == "TransitionFade" || !director->getEventDispatcher()->isEnabled()) {
    return true;
  }
  for (Node* child : scene->getChildren()) {
    auto* screen = dynamic_cast<SceneVane*>(child);
    if (screen && screen->getIsMovingScene()) return true;
  }
  return false;
}

bool BackKey::pressButton(const std::vector<std::string>& names) {
  if (isSceneChanging()) return false;
  Widget* widget = findReachable(Director::getInstance()->getRunningScene(), names);
  if (!widget) return false;
  tap(widget);
  return true;
}

void BackKey::tap(Widget* widget) {
  const engine::Vec2 centre = widget->getWorldCenter();
  touches_.began(kKeyPointer, centre);
  touches_.ended(kKeyPointer, centre);
}

bool BackKey::press() {
  // Two presses within one frame would act on a screen that has not caught up with the first.
  const unsigned int frame = Director::getInstance()->getTotalFrames();
  if (pressedOnce_ && frame == lastFrame_) return false;
  if (isSceneChanging()) return false;
  Widget* target = findTarget(Director::getInstance()->getRunningScene());
  if (!target) return false;
  pressedOnce_ = true;
  lastFrame_ = frame;
  engine::log("BackKey: pressing %s", target->getName().c_str());
  tap(target);
  return true;
}
