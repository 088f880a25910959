#pragma once
#include <string>

#include "ui/Widget.h"

namespace engine {

// The screen-wide shade under a popup. It draws nothing; it takes every touch that the popup's
// own widgets leave, wherever it lands, for as long as it is in the running scene (also while an
// animation hides its popup), and its listener is modal. So nothing drawn beneath a popup
// answers a tap, a key that taps a button, or the wheel; a press held beneath when the popup
// came is cancelled, and typing into a field beneath it ends.
class PopupShade : public Widget {
 public:
  static constexpr const char* kName = "popup_shade_guard";

  static PopupShade* create();
  std::string getDescription() const override { return "PopupShade"; }
  bool hitTest(const Vec2&) const override { return true; }
  bool acceptsTouch(const Vec2&) const override { return isEnabled() && isTouchEnabled() && isRunning(); }
  void onEnter() override;

 protected:
  bool isModal() const override { return true; }
};

}  // namespace engine
