#pragma once
#include <memory>
#include <string>

#include "base/Geometry.h"

namespace engine {

// Key codes of WindowEvent::key: ASCII for the keys that have one (letters lower case), our
// own codes for the rest that the game reacts to, the SDL key code otherwise.
namespace Key {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kF11 = 0x10000 + 11;
constexpr int kLeft = 0x10100;
constexpr int kRight = 0x10101;
constexpr int kUp = 0x10102;
constexpr int kDown = 0x10103;
}  // namespace Key

struct WindowEvent {
  enum class Type {
    kNone,
    kQuit,
    kPointerDown,
    kPointerMove,
    kPointerUp,
    kResized,
    kMinimized,
    kRestored,
    kTextInput,
    kKeyDown,
    kKeyUp,
    kWheel,
    kMoved,
  };
  Type type = Type::kNone;
  int pointerId = 0;
  Vec2 pixel;           // output pixels, y down; kResized: the new output size; kWheel: the pointer
  std::string text;     // kTextInput: UTF-8
  int key = 0;          // kKeyDown / kKeyUp: a Key code
  bool repeat = false;  // kKeyDown sent again while the key is held
  bool ctrl = false, alt = false, shift = false;  // modifiers held with the key
  float wheel = 0;                                // kWheel: notches, > 0 away from the player (scroll up)
};

// Where a window lies on the desktop, in screen coordinates.
struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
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

  // Full screen at the desktop's resolution, or back to the window it was.
  void setFullscreen(bool on);
  bool isFullscreen() const;
  void toggleFullscreen() { setFullscreen(!isFullscreen()); }
  // The window's place and size when not full screen (kept while full screen).
  WindowGeometry getWindowedGeometry() const;
  void setWindowedGeometry(const WindowGeometry& geometry);
  // The usable area of the display the window is on; false when it cannot be told.
  bool getDisplayBounds(WindowGeometry& out) const;
  // The clipboard's text; "" when it holds none.
  static std::string clipboardText();

 private:
  Window() = default;
  void rememberWindowed();

  void* handle_ = nullptr;
  bool mouseDown_ = false;
  WindowGeometry windowed_;
};

}  // namespace engine
