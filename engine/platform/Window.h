#pragma once
#include <memory>
#include <string>

#include "base/Geometry.h"

namespace engine {

struct WindowEvent {
  enum class Type { kNone, kQuit, kPointerDown, kPointerMove, kPointerUp, kResized, kMinimized, kRestored, kTextInput, kKeyDown };
  Type type = Type::kNone;
  int pointerId = 0;
  Vec2 pixel;        // output pixels, y down; kResized: the new output size
  std::string text;  // kTextInput: UTF-8
  int key = 0;       // kKeyDown: 8 backspace, 13 return, 27 escape
};

// A desktop window (SDL2) and its input, reported as our own events.
class Window {
 public:
  static std::unique_ptr<Window> open(const std::string& title, int width, int height);
  ~Window();
  void* getNativeHandle() const { return handle_; }
  bool pollEvent(WindowEvent& out);
  void startTextInput();
  void stopTextInput();

 private:
  Window() = default;
  void* handle_ = nullptr;
  bool mouseDown_ = false;
};

}  // namespace engine
