/*
 * Opens an SDL2 window and turns SDL's event queue into the engine's own WindowEvents. Mouse,
 * finger and wheel positions are converted to output pixels, which on a high-density display
 * differ from window coordinates. The window also remembers its last place and size outside full
 * screen, refreshed on moves and resizes, so that leaving full screen can restore them. Opening
 * goes through a static factory that returns null on failure.
 */
#include "platform/Window.h"

#include <cstring>

#include <SDL.h>

#include "base/Log.h"

namespace engine {
namespace {
constexpr int kMousePointer = 0;
// Finger ids start here, apart from the mouse's 0.
constexpr int kFingerPointerBase = 100;

// Scales by output size over window size: x 100 in an 800-wide window with a 1600-pixel output
// becomes 200. Without a renderer the two sizes are taken as equal, and zero sizes are replaced by
// 1 before dividing.
Vec2 windowToOutput(SDL_Window* window, int x, int y) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  if (!renderer || SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0) {
    ow = ww;
    oh = wh;
  }
  return Vec2(static_cast<float>(x) * ow / (ww > 0 ? ww : 1), static_cast<float>(y) * oh / (wh > 0 ? wh : 1));
}

WindowEvent pointerEvent(WindowEvent::Type type, int id, const Vec2& pixel) {
  WindowEvent e;
  e.type = type;
  e.pointerId = id;
  e.pixel = pixel;
  return e;
}

int keyCode(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_BACKSPACE:
      return Key::kBackspace;
    case SDLK_TAB:
      return Key::kTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::kReturn;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::kEscape;  // a phone's back key reaches SDL as AC Back
    case SDLK_F11:
      return Key::kF11;
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    default:
      // SDL's codes for printable keys are their ASCII values, so the A key arrives as 97, a lower
      // case a.
      return static_cast<int>(sym);
  }
}

WindowEvent keyEvent(const SDL_KeyboardEvent& key) {
  WindowEvent e;
  e.type = key.type == SDL_KEYDOWN ? WindowEvent::Type::kKeyDown : WindowEvent::Type::kKeyUp;
  e.key = keyCode(key.keysym.sym);
  e.repeat = key.repeat != 0;
  // The SDL masks cover the left and the right key alike.
  e.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  e.alt = (key.keysym.mod & KMOD_ALT) != 0;
  e.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  return e;
}

// High-density pixels are asked for at creation; texts and pictures follow the output's pixels,
// so the density only needs to be told. A display that reports none changes nothing.
void logPixelDensity(SDL_Window* window) {
  int points = 0, pixels = 0, h = 0;
  SDL_GetWindowSize(window, &points, &h);
  // Only the widths matter; h is a throwaway for both calls.
  SDL_GL_GetDrawableSize(window, &pixels, &h);
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
    log("Window: display density %.0f dpi, %.2f pixels a window point", static_cast<double>(dpi),
        points > 0 ? static_cast<double>(pixels) / points : 1.0);
  } else {
    log("Window: the display reports no pixel density; drawing at the output's pixels");
  }
}

// Without a display SDL falls back to drivers that show nothing (offscreen, dummy): a window
// there would run the game where nobody sees it. Only a caller who names such a driver
// (SDL_VIDEODRIVER, as tests do) gets one.
bool isVisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // SDL_GetHint also reads the environment variable, so a driver named there counts as asked for.
  return asked && *asked;
}

// SDL gives finger positions as fractions of the window, so 0.5 on a 1600-pixel output is 800.
// Without a renderer the window size stands in for the output size.
Vec2 fingerToOutput(SDL_Window* window, float nx, float ny) {
  int ow = 1, oh = 1;
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  if (!renderer || SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0) SDL_GetWindowSize(window, &ow, &oh);
  return Vec2(nx * ow, ny * oh);
}
}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
  // Video may already be running, for example from an earlier window; it is started only when it
  // is not.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("Window: SDL video init failed: %s", SDL_GetError());
    return nullptr;
  }
  // Checked after the init, because only then has SDL settled on a driver.
  if (!isVisibleDriver()) {
    log("Window: no display to open a window on (SDL fell back to its %s video driver)", SDL_GetCurrentVideoDriver());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    log("Window: cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  logPixelDensity(window);
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<Window> result(new Window());
  result->handle_ = window;
  // Gives windowed_ real values from the start, before any move or resize event arrives.
  result->rememberWindowed();
  // SDL2 can begin with text input switched on; typing is reported only after startTextInput.
  SDL_StopTextInput();
  return result;
}

Window::~Window() {
  if (handle_) SDL_DestroyWindow(static_cast<SDL_Window*>(handle_));
}

void Window::startTextInput() { SDL_StartTextInput(); }
void Window::stopTextInput() { SDL_StopTextInput(); }

bool Window::isFullscreen() const {
  // The desktop full-screen flag contains this bit, so one test covers both kinds of full screen.
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(handle_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setFullscreen(bool on) {
  if (on == isFullscreen()) return;
  // Must come before the switch, since rememberWindowed does nothing once the window is full
  // screen.
  if (on) rememberWindowed();
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(handle_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log("Window: full screen %s failed: %s", on ? "on" : "off", SDL_GetError());
    return;
  }
  if (!on) setWindowedGeometry(windowed_);  // some window managers forget the old place
}

void Window::rememberWindowed() {
  // Keeps the full-screen size out of windowed_, also when pollEvent calls this for a resize
  // caused by entering full screen.
  if (isFullscreen()) return;
  auto* window = static_cast<SDL_Window*>(handle_);
  SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window, &windowed_.width, &windowed_.height);
}

WindowGeometry Window::getWindowedGeometry() const {
  // While full screen the live values describe the whole display, so the remembered ones are
  // returned.
  if (isFullscreen()) return windowed_;
  WindowGeometry now;
  auto* window = static_cast<SDL_Window*>(handle_);
  SDL_GetWindowPosition(window, &now.x, &now.y);
  SDL_GetWindowSize(window, &now.width, &now.height);
  return now;
}

void Window::setWindowedGeometry(const WindowGeometry& geometry) {
  // An empty size is refused whole and leaves the remembered geometry as it was.
  if (geometry.width <= 0 || geometry.height <= 0) return;
  windowed_ = geometry;
  if (isFullscreen()) return;  // applied when full screen ends
  auto* window = static_cast<SDL_Window*>(handle_);
  SDL_SetWindowSize(window, geometry.width, geometry.height);
  SDL_SetWindowPosition(window, geometry.x, geometry.y);
}

bool Window::getDisplayBounds(WindowGeometry& out) const {
  const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(handle_));
  SDL_Rect r;
  // A failed lookup leaves out untouched.
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0) return false;
  out = WindowGeometry{r.x, r.y, r.w, r.h};
  return true;
}

std::string Window::clipboardText() {
  if (!SDL_HasClipboardText()) return "";
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL allocated the text, so SDL has to free it; it is copied into the result first.
  SDL_free(text);
  return result;
}

// Reads on until an SDL event translates into one of ours, and returns false once the queue is
// empty. A break below leaves only the switch, so ignored events are skipped within the same call.
bool Window::pollEvent(WindowEvent& out) {
  auto* window = static_cast<SDL_Window*>(handle_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Clears what an earlier event left behind, so a case fills in only the fields it uses.
    out = WindowEvent{};
    switch (e.type) {
      case SDL_QUIT:
        out.type = WindowEvent::Type::kQuit;
        return true;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        out = pointerEvent(WindowEvent::Type::kPointerDown, kMousePointer,
                           windowToOutput(window, e.button.x, e.button.y));
        return true;
      case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, which makes the mouse behave like a
        // finger that exists only between down and up.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        out = pointerEvent(WindowEvent::Type::kPointerMove, kMousePointer,
                           windowToOutput(window, e.motion.x, e.motion.y));
        return true;
      case SDL_MOUSEBUTTONUP:
        // A release without a press seen by this window is dropped, so each mouse up follows a
        // down.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        out =
            pointerEvent(WindowEvent::Type::kPointerUp, kMousePointer, windowToOutput(window, e.button.x, e.button.y));
        return true;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN ? WindowEvent::Type::kPointerDown
                   : e.type == SDL_FINGERUP ? WindowEvent::Type::kPointerUp
                                            : WindowEvent::Type::kPointerMove;
        // The remainder brings SDL's 64-bit finger id into int range: finger 1234 becomes pointer
        // 334.
        out.pointerId = kFingerPointerBase + static_cast<int>(e.tfinger.fingerId % 1000);
        out.pixel = fingerToOutput(window, e.tfinger.x, e.tfinger.y);
        return true;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          rememberWindowed();
          out.type = WindowEvent::Type::kResized;
          // The fraction (1, 1) is the far corner, which equals the size in output pixels.
          out.pixel = fingerToOutput(window, 1.f, 1.f);  // the new output size
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_MOVED) {
          rememberWindowed();
          out.type = WindowEvent::Type::kMoved;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          out.type = WindowEvent::Type::kMinimized;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
          out.type = WindowEvent::Type::kRestored;
          return true;
        }
        break;
      case SDL_TEXTINPUT:
        out.type = WindowEvent::Type::kTextInput;
        out.text = e.text.text;
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out = keyEvent(e.key);
        return true;
      case SDL_MOUSEWHEEL: {
        // Purely horizontal scrolling has y 0 and is skipped.
        if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
        int x = 0, y = 0;
        // The pointer's position is asked for separately, then converted like the other mouse
        // events.
        SDL_GetMouseState(&x, &y);
        out.type = WindowEvent::Type::kWheel;
        out.pixel = windowToOutput(window, x, y);
        // A flipped direction means the system already reversed the sign; negating it makes
        // positive mean away from the player on every setup.
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        out.wheel = static_cast<float>(notches);
        return true;
      }
      default:
        break;
    }
  }
  return false;
}

}  // namespace engine
