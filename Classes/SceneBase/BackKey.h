#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {
class Scene;
class TouchInput;
class Widget;
}  // namespace engine

// The back key (Esc on the desktop, the phone's back key) over the running scene. It presses
// the button a player would tap to go back, by a tap at the button's centre through the same
// touch input as the mouse, so the button's sound, lock, animation and the move guard apply as
// for a tap:
//   the topmost popup's close, cancel or resume button;
//   in level play, the pause button (the pause popup's resume button then answers the next press);
//   on a menu screen, its back button.
// Nothing is pressed during a scene change, more than once a frame, or when the button is hidden,
// disabled, locked or covered (a tap there would reach something else). The title has none.
class BackKey {
 public:
  static const std::vector<std::string>& popupButtonNames();
  static constexpr const char* kPauseButtonName = "button_menu";
  static constexpr const char* kBackButtonName = "button_back";
  // Outside the range of mouse, finger and script pointers.
  static constexpr int kKeyPointer = 900;

  explicit BackKey(engine::TouchInput& touches) : touches_(touches) {}

  // True when a button was pressed.
  bool press();
  // Taps the topmost reachable widget named one of `names` (in order of preference) on the running
  // scene, unless a scene change runs; true when one was tapped. The arrow keys use this too.
  bool pressButton(const std::vector<std::string>& names);

  // The button press() would tap on `scene`, or null.
  static engine::Widget* findTarget(engine::Scene* scene);
  // The topmost widget named one of `names` that a tap at its centre would reach; the first name
  // with such a widget wins.
  static engine::Widget* findReachable(engine::Scene* scene, const std::vector<std::string>& names);
  // The widget a touch beginning at `point` (design points) would reach, or null.
  static engine::Widget* widgetAt(engine::Scene* scene, const engine::Vec2& point);
  // A fade runs, touches are off, or the running screen has asked to move.
  static bool isSceneChanging();

 private:
  void tap(engine::Widget* widget);

  engine::TouchInput& touches_;
  bool pressedOnce_ = false;
  unsigned int lastFrame_ = 0;
};
