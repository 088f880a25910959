#include "platform/Window.h"

#include <SDL.h>

#include "base/Log.h"

namespace engine {
namespace {
constexpr int kMousePointer = 0;
constexpr int kFingerPointerBase = 100;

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

Vec2 fingerToOutput(SDL_Window* window, float nx, float ny) {
  int ow = 1, oh = 1;
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  if (!renderer || SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0) SDL_GetWindowSize(window, &ow, &oh);
  return Vec2(nx * ow, ny * oh);
}
}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("Window: SDL video init failed: %s", SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    log("Window: cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> result(new Window());
  result->handle_ = window;
  SDL_StopTextInput();
  return result;
}

Window::~Window() {
  if (handle_) SDL_DestroyWindow(static_cast<SDL_Window*>(handle_));
}

void Window::startTextInput() { SDL_StartTextInput(); }
void Window::stopTextInput() { SDL_StopTextInput(); }

bool Window::pollEvent(WindowEvent& out) {
  auto* window = static_cast<SDL_Window*>(handle_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    out = WindowEvent{};
    switch (e.type) {
      case SDL_QUIT:
        out.type = WindowEvent::Type::kQuit;
        return true;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        out = pointerEvent(WindowEvent::Type::kPointerDown, kMousePointer, windowToOutput(window, e.button.x, e.button.y));
        return true;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        out = pointerEvent(WindowEvent::Type::kPointerMove, kMousePointer, windowToOutput(window, e.motion.x, e.motion.y));
        return true;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        out = pointerEvent(WindowEvent::Type::kPointerUp, kMousePointer, windowToOutput(window, e.button.x, e.button.y));
        return true;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN   ? WindowEvent::Type::kPointerDown
                   : e.type == SDL_FINGERUP   ? WindowEvent::Type::kPointerUp
                                              : WindowEvent::Type::kPointerMove;
        out.pointerId = kFingerPointerBase + static_cast<int>(e.tfinger.fingerId % 1000);
        out.pixel = fingerToOutput(window, e.tfinger.x, e.tfinger.y);
        return true;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          out.type = WindowEvent::Type::kResized;
          out.pixel = fingerToOutput(window, 1.f, 1.f);  // the new output size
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
        out.type = WindowEvent::Type::kKeyDown;
        out.key = e.key.keysym.sym == SDLK_BACKSPACE ? 8
                  : (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) ? 13
                  : e.key.keysym.sym == SDLK_ESCAPE ? 27
                                                    : static_cast<int>(e.key.keysym.sym);
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace engine
