#pragma once
#include <functional>
#include <set>
#include <string>

#include "SceneBase/BackKey.h"
#include "base/Geometry.h"
#include "platform/Window.h"

class DialogController;
class EnginePresenter;
namespace engine {
class TouchInput;
}

// Where the desktop's keys and mouse wheel go. Each ends in what a tap could do:
//   Esc       the shell's dialog: its "later"/"OK"; typing: stop typing; else the back key
//   Enter     the shell's dialog: its default button; typing: submit
//   F11, Alt+Enter  full screen on or off
//   Ctrl+V    paste into the field being typed in (or the shell's text field on screen)
//   Left, Right     the "button_left" / "button_right" page arrows, pressed
//   Up, Down, the wheel  the list under the pointer scrolled, as a drag would; the wheel over
//                        a page view turns a page
// A held key acts once per press (Backspace repeats while typing); nothing acts while a scene
// changes.
class KeyboardRouter {
 public:
  struct Shell {
    DialogController* dialogs = nullptr;
    EnginePresenter* presenter = nullptr;
    std::function<void()> toggleFullscreen;  // none without a window
    std::function<std::string()> clipboard;
  };
  // Design points a wheel notch or an arrow key scrolls a list by.
  static constexpr float kScrollStep = 160;

  KeyboardRouter(engine::TouchInput& touches, Shell shell);

  // True when the key did something.
  bool keyDown(const engine::WindowEvent& event);
  void keyUp(const engine::WindowEvent& event);
  // `notches` of the wheel (> 0: away from the player) at a design point.
  bool wheel(const engine::Vec2& point, float notches);
  // Forget held keys (the window lost the keyboard).
  void releaseAll() { held_.clear(); }

 private:
  bool act(const engine::WindowEvent& event);
  bool escape();
  bool enter();
  bool paste();
  bool turnPage(const char* arrowButton);
  bool scrollList(float notches);
  bool dragList(const engine::Vec2& point, float notches);

  engine::TouchInput& touches_;
  Shell shell_;
  BackKey backKey_;
  std::set<int> held_;
};
