/*
 * Keeps a window's geometry and full-screen flag in a small JSON file and puts them back on a
 * later start. Restoring loads and checks the file, fits the result to the display and applies it;
 * saving reads the window and writes the file. A missing or rejected file yields no state, and the
 * window then stays as it was opened.
 */
#include "WindowStateStore.h"

#include <cmath>

#include "base/BoundedJson.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {
// The smallest visible part of a window that lets the player grab it again.
constexpr int kMinOnScreen = 64;
// A window smaller than this is not one the player meant to keep.
constexpr int kMinSide = 100;
constexpr double kMaxCoordinate = 1e6;

// JSON numbers arrive as doubles, so a fraction such as 800.5 is refused, and the range check
// keeps the cast to int defined. `out` is untouched on failure.
bool readInt(const picojson::object& object, const char* key, int& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->second.is<double>()) return false;
  const double v = it->second.get<double>();
  if (!std::isfinite(v) || std::floor(v) != v || std::fabs(v) > kMaxCoordinate) return false;
  out = static_cast<int>(v);
  return true;
}

// On a 1920 by 1080 display at 0,0, a window 800 wide passes with x from -736 to 1856, which
// leaves 64 points across on either side. Its y must lie from 0 to 1016, whatever its height.
bool overlaps(const engine::WindowGeometry& w, const engine::WindowGeometry& d) {
  return w.x + w.width >= d.x + kMinOnScreen && w.x <= d.x + d.width - kMinOnScreen && w.y >= d.y &&
         w.y <= d.y + d.height - kMinOnScreen;
}
}  // namespace

WindowStateStore::WindowStateStore() : path_(engine::FileUtils::getInstance().getWritablePath() + kFileName) {}

std::optional<WindowStateStore::State> WindowStateStore::load() const {
  bool ok = false;
  const std::string text = engine::FileUtils::getInstance().getStringFromFile(path_, &ok);
  if (!ok) return std::nullopt;  // the first run
  picojson::value root;
  const std::string error = engine::BoundedJson::parse(text, &root);
  State state;
  bool valid = error.empty() && root.is<picojson::object>();
  if (valid) {
    const picojson::object& object = root.get<picojson::object>();
    engine::WindowGeometry& g = state.geometry;
    auto full = object.find("fullscreen");
    valid = readInt(object, "x", g.x) && readInt(object, "y", g.y) && readInt(object, "width", g.width) &&
            readInt(object, "height", g.height) && g.width >= kMinSide && g.height >= kMinSide &&
            full != object.end() && full->second.is<bool>();
    // Waits for the checks above, since `full` may be the end iterator or hold another type when
    // they fail.
    if (valid) state.fullscreen = full->second.get<bool>();
  }
  if (!valid) {
    engine::log("WindowStateStore: %s is not a window state%s%s; the default window is used", path_.c_str(),
                error.empty() ? "" : ": ", error.c_str());
    return std::nullopt;
  }
  return state;
}

bool WindowStateStore::save(const State& state) const {
  picojson::object object;
  object["x"] = picojson::value(static_cast<double>(state.geometry.x));
  object["y"] = picojson::value(static_cast<double>(state.geometry.y));
  object["width"] = picojson::value(static_cast<double>(state.geometry.width));
  object["height"] = picojson::value(static_cast<double>(state.geometry.height));
  object["fullscreen"] = picojson::value(state.fullscreen);
  if (engine::FileUtils::getInstance().writeStringToFile(picojson::value(object).serialize(true), path_)) return true;
  engine::log("WindowStateStore: cannot write %s; the window's place is not kept", path_.c_str());
  return false;
}

WindowStateStore::State WindowStateStore::fit(const State& saved, const engine::WindowGeometry& display,
                                              const engine::WindowGeometry& fallback) {
  State fitted = saved;
  const engine::WindowGeometry& g = saved.geometry;
  if (g.width > display.width || g.height > display.height || !overlaps(g, display)) {
    // A default of 800 by 600 on a 1920 by 1080 display at 0,0 lands at 560,240. The saved
    // full-screen flag is kept either way.
    fitted.geometry =
        engine::WindowGeometry{display.x + (display.width - fallback.width) / 2,
                               display.y + (display.height - fallback.height) / 2, fallback.width, fallback.height};
  }
  return fitted;
}

void WindowStateStore::restore(engine::Window& window) const {
  std::optional<State> saved = load();
  if (!saved) return;
  // Read before anything is applied, while the window still has its default size.
  const engine::WindowGeometry fallback = window.getWindowedGeometry();
  engine::WindowGeometry display;
  // Without display bounds the saved rectangle serves as its own display. It always fits itself,
  // because `load` refuses sides under 100 and the overlap test needs only 64.
  if (!window.getDisplayBounds(display)) {
    display =
        engine::WindowGeometry{saved->geometry.x, saved->geometry.y, saved->geometry.width, saved->geometry.height};
  }
  const State fitted = fit(*saved, display, fallback);
  window.setWindowedGeometry(fitted.geometry);
  if (fitted.fullscreen) window.setFullscreen(true);
}

bool WindowStateStore::save(const engine::Window& window) const {
  return save(State{window.getWindowedGeometry(), window.isFullscreen()});
}
