#pragma once
#include <optional>
#include <string>

#include "platform/Window.h"

// The window's place, size and full-screen state, kept between runs in "window.json" in the
// writable directory (written atomically). A corrupt file is ignored (logged); a saved size that
// no longer fits the screen, or a place off every edge of it, gives way to the default.
class WindowStateStore {
 public:
  static constexpr const char* kFileName = "window.json";

  struct State {
    engine::WindowGeometry geometry;
    bool fullscreen = false;
  };

  // The file in the engine's writable directory, or at `path`.
  WindowStateStore();
  explicit WindowStateStore(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // The saved state; none when there is no file or it is not a state (logged).
  std::optional<State> load() const;
  bool save(const State& state) const;

  // The saved state as it may be applied on `display` (the usable desktop area): a size larger
  // than the display, or a window not at least partly on it, keeps the default size
  // (`fallback`), centred.
  static State fit(const State& saved, const engine::WindowGeometry& display, const engine::WindowGeometry& fallback);

  // At start: the saved state onto the window just opened (its size is the default).
  void restore(engine::Window& window) const;
  // At exit.
  bool save(const engine::Window& window) const;

 private:
  std::string path_;
};
