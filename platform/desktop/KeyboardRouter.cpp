#include "KeyboardRouter.h"

#include "base/Log.h"
#include "host/DialogController.h"
#include "host/EnginePresenter.h"
#include "input/TouchInput.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/TextInputFocus.h"

using engine::Vec2;
namespace Key = engine::Key;

namespace {
constexpr int kWheelPointer = BackKey::kKeyPointer + 1;

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// The list or page view a touch at `point` would reach (the widget itself or one inside it).
template <typename View>
View* viewAt(const Vec2& point) {
  for (engine::Node* node = BackKey::widgetAt(runningScene(), point); node; node = node->getParent()) {
    if (auto* view = dynamic_cast<View*>(node)) return view;
  }
  return nullptr;
}

// The topmost list on screen that a touch at its centre reaches.
engine::ListView* listOnScreen(engine::Node* node) {
  const auto& children = node->getChildren();
  for (size_t i = children.size(); i-- > 0;) {
    if (engine::ListView* found = listOnScreen(children[i])) return found;
  }
  auto* list = dynamic_cast<engine::ListView*>(node);
  if (list && viewAt<engine::ListView>(list->getWorldCenter()) == list) return list;
  return nullptr;
}
}  // namespace

KeyboardRouter::KeyboardRouter(engine::TouchInput& touches, Shell shell)
    : touches_(touches), shell_(std::move(shell)), backKey_(touches) {}

bool KeyboardRouter::keyDown(const engine::WindowEvent& event) {
  const bool held = event.repeat || !held_.insert(event.key).second;
  if (held) {
    // Deleting is the one key that repeats, and only while typing.
    return event.key == Key::kBackspace && engine::TextInputFocus::deleteBackward();
  }
  return act(event);
}

void KeyboardRouter::keyUp(const engine::WindowEvent& event) { held_.erase(event.key); }

bool KeyboardRouter::act(const engine::WindowEvent& event) {
  if (event.key == Key::kF11 || (event.key == Key::kReturn && event.alt)) {
    if (!shell_.toggleFullscreen) return false;
    shell_.toggleFullscreen();
    return true;
  }
  if (event.ctrl && event.key == 'v') return paste();
  switch (event.key) {
    case Key::kEscape:
      return escape();
    case Key::kReturn:
      return enter();
    case Key::kBackspace:
      return engine::TextInputFocus::deleteBackward();
    case Key::kLeft:
      return turnPage("button_left");
    case Key::kRight:
      return turnPage("button_right");
    case Key::kUp:
      return scrollList(1);
    case Key::kDown:
      return scrollList(-1);
    default:
      return false;
  }
}

bool KeyboardRouter::escape() {
  if (shell_.dialogs && shell_.dialogs->current()) return shell_.dialogs->pressCancel();
  if (engine::TextInputFocus::hasFocus()) {
    engine::TextInputFocus::clearFocus();
    return true;
  }
  return backKey_.press();
}

bool KeyboardRouter::enter() {
  if (shell_.dialogs && shell_.dialogs->current()) return shell_.dialogs->pressDefault();
  return engine::TextInputFocus::submit();
}

bool KeyboardRouter::paste() {
  if (!shell_.presenter || !shell_.clipboard) return false;
  return shell_.presenter->paste(shell_.clipboard());
}

bool KeyboardRouter::turnPage(const char* arrowButton) {
  // The shell's dialog is modal; a page must not turn under it.
  if (shell_.dialogs && shell_.dialogs->current()) return false;
  return backKey_.pressButton({arrowButton});
}

bool KeyboardRouter::scrollList(float notches) {
  if (BackKey::isSceneChanging() || !runningScene()) return false;
  engine::ListView* list = listOnScreen(runningScene());
  return list && dragList(list->getWorldCenter(), notches);
}

bool KeyboardRouter::wheel(const Vec2& point, float notches) {
  if (notches == 0 || BackKey::isSceneChanging()) return false;
  if (viewAt<engine::ListView>(point)) return dragList(point, notches);
  engine::PageView* pages = viewAt<engine::PageView>(point);
  if (!pages) return false;
  // One page a wheel event, as one swipe: towards the player is the next page.
  const size_t current = pages->getCurrentPageIndex();
  const size_t count = pages->getPages().size();
  if (notches < 0 && current + 1 < count) {
    pages->scrollToPage(current + 1);
    return true;
  }
  if (notches > 0 && current > 0) {
    pages->scrollToPage(current - 1);
    return true;
  }
  return false;
}

bool KeyboardRouter::dragList(const Vec2& point, float notches) {
  // A drag past the tap slop, so a button under the pointer sees its press cancelled, not a tap.
  const Vec2 to = point + Vec2(0, -notches * kScrollStep);
  touches_.began(kWheelPointer, point);
  touches_.moved(kWheelPointer, to);
  touches_.ended(kWheelPointer, to);
  return true;
}
