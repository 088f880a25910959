// The remembered window: the file, its fit to the screen, and a real window restored after a
// restart (SDL's offscreen video driver; skipped where no window can be opened).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "WindowStateStore.h"
#include "base/FileUtils.h"

using engine::WindowGeometry;
using State = WindowStateStore::State;

namespace {

bool sameGeometry(const WindowGeometry& a, const WindowGeometry& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

class WindowStateStoreTest : public ::testing::Test {
 protected:
  // Writes the text directly and not through save, so that broken contents can be put in place.
  void write(const std::string& text) { engine::FileUtils::getInstance().writeStringToFile(text, store.path()); }

  // The temporary directory and the log capture are declared before the store, so both are in
  // place when it is built.
  testing_support::TempWritableDir dir;
  testing_support::LogCapture logs;
  WindowStateStore store;
};

TEST_F(WindowStateStoreTest, AStateComesBackAsItWasSaved) {
  EXPECT_FALSE(store.load().has_value()) << "the first run has no file";
  // A missing file is the normal first run and stays silent, whereas a corrupt file gives a log
  // line.
  EXPECT_TRUE(logs.lines().empty());
  // A negative x is a valid place and comes back unchanged; whether it suits the display is
  // decided by fit and not by load.
  ASSERT_TRUE(store.save(State{WindowGeometry{-40, 30, 600, 1000}, true}));
  std::optional<State> loaded = store.load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(sameGeometry(loaded->geometry, WindowGeometry{-40, 30, 600, 1000}));
  EXPECT_TRUE(loaded->fullscreen);
  EXPECT_EQ(store.path(), dir.path() + "window.json");
}

TEST_F(WindowStateStoreTest, ACorruptFileIsIgnoredWithALogLine) {
  // One bad field discards the whole state: a fullscreen given as text or an x of 1.5 loses the
  // good size as well. The number 1e300 is valid JSON but far beyond the range of an int, and a
  // width of 3 parses but is refused as a size.
  const char* corrupt[] = {
      "",
      "{\"x\":",
      "[1, 2, 3]",
      "{\"x\": 1, \"y\": 2, \"width\": 540}",
      "{\"x\": 1, \"y\": 2, \"width\": 540, \"height\": 960, \"fullscreen\": \"yes\"}",
      "{\"x\": 1.5, \"y\": 2, \"width\": 540, \"height\": 960, \"fullscreen\": false}",
      "{\"x\": 1e300, \"y\": 2, \"width\": 540, \"height\": 960, \"fullscreen\": false}",
      "{\"x\": 1, \"y\": 2, \"width\": 3, \"height\": 960, \"fullscreen\": false}",
      "{\"x\": 1, \"y\": 2, \"width\": 540, \"height\": 960, \"fullscreen\": false} trailing",
  };
  for (const char* text : corrupt) {
    SCOPED_TRACE(text);
    // Without clearing, the line logged for the first text would satisfy the check for all the
    // later ones.
    logs.clear();
    write(text);
    EXPECT_FALSE(store.load().has_value());
    EXPECT_TRUE(logs.contains("is not a window state")) << "a log line names the file";
  }
}

TEST(WindowStateFit, ASizeOrPlaceThatNoLongerFitsGivesTheDefault) {
  const WindowGeometry display{0, 0, 1920, 1040};
  const WindowGeometry fallback{0, 0, 540, 960};
  // The fallback gives only the size and its place is replaced by centring: (1920 - 540) / 2 = 690
  // and (1040 - 960) / 2 = 40.
  const WindowGeometry centred{690, 40, 540, 960};
  // At x 1800 a strip 120 wide is still on the display, so the window stays where it was. At x
  // -700 its right edge is at -100 and nothing shows. At y 1030 only 10 of the 1040 rows are left
  // for it, and a height of 1200 cannot fit at all.
  const struct {
    const char* what;
    WindowGeometry saved;
    WindowGeometry fitted;
  } cases[] = {
      {"fits", {100, 50, 600, 900}, {100, 50, 600, 900}},
      {"partly off the right edge but grabbable", {1800, 50, 600, 900}, {1800, 50, 600, 900}},
      {"taller than the display", {100, 0, 600, 1200}, centred},
      {"wider than the display", {0, 0, 2560, 900}, centred},
      {"left of the display", {-700, 50, 600, 900}, centred},
      {"title bar above the top", {100, -20, 600, 900}, centred},
      {"below the bottom", {100, 1030, 600, 900}, centred},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const State fitted = WindowStateStore::fit(State{c.saved, true}, display, fallback);
    EXPECT_TRUE(sameGeometry(fitted.geometry, c.fitted)) << fitted.geometry.x << "," << fitted.geometry.y << " "
                                                         << fitted.geometry.width << "x" << fitted.geometry.height;
    // Full screen is kept even where the geometry was replaced by the default.
    EXPECT_TRUE(fitted.fullscreen);
  }
}

TEST_F(WindowStateStoreTest, AWindowIsRestoredAfterARestart) {
  // No display is needed: SDL draws this window nowhere.
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  // The value is copied because a later setenv may invalidate the pointer from getenv; after this,
  // previous is only tested for null.
  const std::string saved = previous ? previous : "";
  // SDL reads this variable when its video starts, so it has to be set before the window is
  // opened.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<engine::Window> first = engine::Window::open("tavisu", 540, 960);
  if (!first) {
    // GTEST_SKIP returns from the test, so the variable has to be put back before it.
    if (previous)
      setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    GTEST_SKIP() << "no window can be opened here (SDL has no offscreen video driver)";
  }
  WindowGeometry display;
  ASSERT_TRUE(first->getDisplayBounds(display));
  // The place is relative to the display's own origin, which need not be 0, 0. The size differs
  // from the 540x960 the window opens with, so a restore that did nothing would be noticed.
  const WindowGeometry moved{display.x + 30, display.y + 20, 500, 700};
  first->setWindowedGeometry(moved);
  first->toggleFullscreen();
  ASSERT_TRUE(first->isFullscreen());
  // Saved while in full screen: what has to be stored is the windowed geometry to return to and
  // not the size that fills the display.
  ASSERT_TRUE(store.save(*first));
  // The first window is closed before the second opens, as it would be between two runs of the
  // game.
  first.reset();

  std::unique_ptr<engine::Window> second = engine::Window::open("tavisu", 540, 960);
  ASSERT_NE(second, nullptr);
  store.restore(*second);
  const WindowGeometry restored = second->getWindowedGeometry();
  EXPECT_TRUE(sameGeometry(restored, moved)) << restored.x << "," << restored.y << " " << restored.width << "x"
                                             << restored.height << " in " << display.width << "x" << display.height;
  EXPECT_TRUE(second->isFullscreen());
  second->toggleFullscreen();
  EXPECT_FALSE(second->isFullscreen());
  EXPECT_TRUE(sameGeometry(second->getWindowedGeometry(), moved)) << "the window it was before full screen";
  second.reset();
  if (previous)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

// Without a display SDL falls back to a driver that shows nothing; the game must not run there
// unseen, but say that no window opens (the shell then points to --headless).
TEST_F(WindowStateStoreTest, WithoutADisplayNoWindowOpens) {
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    // Only variables that were set are remembered, so the others stay unset afterwards. The values
    // are copied before unsetenv can invalidate them.
    if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    unsetenv(name);
  }
  std::unique_ptr<engine::Window> window = engine::Window::open("tavisu", 540, 960);
  const char* driver = window ? SDL_GetCurrentVideoDriver() : nullptr;
  // The driver's name is copied while the window is still open, because closing it may shut down
  // SDL's video.
  const std::string openedOn = driver ? driver : "";
  window.reset();
  // The environment is restored before the first check, so the skip below leaves it as it was too.
  for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  EXPECT_NE(openedOn, "offscreen");
  EXPECT_NE(openedOn, "dummy");
  // A driver that needs none of these variables may still reach a real display; the log line about
  // a missing one cannot be expected then.
  if (!openedOn.empty()) GTEST_SKIP() << "a display is reachable here without DISPLAY: " << openedOn;
  EXPECT_TRUE(logs.contains("Window: no display to open a window on")) << "or SDL has no video driver at all";
}

}  // namespace
