/*
 * Turns the words of a `key` or `wheel` script line into window events, hands them to
 * KeyboardRouter and then runs a Harness frame before the next step. Arguments are checked in full
 * first, so a bad line fails before any key goes down. The router's answer is dropped, so a key
 * that does nothing still passes. The handlers hold the harness and router by reference, so both
 * must outlive their use.
 */
#include "KeyScriptSteps.h"

#include <map>

#include "Harness.h"
#include "KeyboardRouter.h"
#include "ScriptRunner.h"
#include "scene/Director.h"

using Args = std::vector<std::string>;

namespace {
constexpr int kMaxRepeats = 600;

bool toNumber(const std::string& text, float& out) { return ScriptRunner::parseNumber(text, out); }

// The release matters: the router takes a key it still holds for a repeat, so without it the next
// press would not act as a new one.
void press(KeyboardRouter& router, engine::WindowEvent event) {
  event.type = engine::WindowEvent::Type::kKeyDown;
  router.keyDown(event);
  event.type = engine::WindowEvent::Type::kKeyUp;
  router.keyUp(event);
}

bool keyStep(Harness& harness, KeyboardRouter& router, const Args& a, std::string& error) {
  const char* usage = "usage: key NAME [NAME...] | key NAME repeat N";
  if (a.empty()) return error = usage, false;
  std::vector<engine::WindowEvent> keys;
  // `key a repeat` has only two words, so there `repeat` is looked up as a key name and fails.
  const bool repeating = a.size() == 3 && a[1] == "repeat";
  for (size_t i = 0; i < (repeating ? 1 : a.size()); ++i) {
    engine::WindowEvent event;
    if (!keyEventOfName(a[i], event)) return error = "no key named \"" + a[i] + "\"", false;
    keys.push_back(event);
  }
  if (repeating) {
    float n = 0;
    if (!toNumber(a[2], n) || n < 0 || n > kMaxRepeats || std::floor(n) != n) return error = usage, false;
    engine::WindowEvent event = keys.front();
    event.type = engine::WindowEvent::Type::kKeyDown;
    router.keyDown(event);
    event.repeat = true;
    // N = 2 gives down, frame, repeat, frame, repeat, then the release and the closing frame,
    // three frames in all; N = 0 is a plain press.
    for (int i = 0; i < static_cast<int>(n); ++i) {
      harness.frame();
      router.keyDown(event);
    }
    event.type = engine::WindowEvent::Type::kKeyUp;
    event.repeat = false;
    router.keyUp(event);
  } else {
    for (const engine::WindowEvent& event : keys) press(router, event);
  }
  harness.frame();
  return true;
}

bool wheelStep(Harness& harness, KeyboardRouter& router, const Args& a, std::string& error) {
  float dy = 0;
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  engine::Vec2 at(screen.width / 2, screen.height / 2);
  if ((a.size() != 1 && a.size() != 3) || !toNumber(a[0], dy) || std::fabs(dy) > 100 ||
      (a.size() == 3 && (!toNumber(a[1], at.x) || !toNumber(a[2], at.y)))) {
    return error = "usage: wheel DY [X Y]", false;
  }
  router.wheel(at, dy);
  harness.frame();
  return true;
}
}  // namespace

bool keyEventOfName(const std::string& name, engine::WindowEvent& out) {
  static const std::map<std::string, int> keys = {
      {"escape", engine::Key::kEscape},       {"back", engine::Key::kEscape}, {"enter", engine::Key::kReturn},
      {"backspace", engine::Key::kBackspace}, {"f11", engine::Key::kF11},     {"left", engine::Key::kLeft},
      {"right", engine::Key::kRight},         {"up", engine::Key::kUp},       {"down", engine::Key::kDown},
  };
  out = engine::WindowEvent{};
  out.type = engine::WindowEvent::Type::kKeyDown;
  std::string rest = name;
  // Peels modifiers off the front: `ctrl+shift+v` sets ctrl, then shift, and leaves `v`. A plus at
  // the very end stops the loop, so `ctrl+` stays whole and matches no key.
  for (size_t plus = rest.find('+'); plus != std::string::npos && plus + 1 < rest.size(); plus = rest.find('+')) {
    const std::string modifier = rest.substr(0, plus);
    if (modifier == "ctrl") {
      out.ctrl = true;
    } else if (modifier == "alt") {
      out.alt = true;
    } else if (modifier == "shift") {
      out.shift = true;
    } else {
      return false;
    }
    rest = rest.substr(plus + 1);
  }
  auto it = keys.find(rest);
  if (it != keys.end()) {
    out.key = it->second;
    return true;
  }
  // A letter's key is its lower-case character code, the form the router compares for Ctrl+V.
  if (rest.size() == 1 && rest[0] >= 'a' && rest[0] <= 'z') {
    out.key = rest[0];
    return true;
  }
  return false;
}

void registerKeyScriptSteps(ScriptRunner& runner, Harness& harness, KeyboardRouter& router) {
  runner.registerFrameStep(
      "key", [&harness, &router](const Args& a, std::string& error) { return keyStep(harness, router, a, error); });
  runner.registerFrameStep(
      "wheel", [&harness, &router](const Args& a, std::string& error) { return wheelStep(harness, router, a, error); });
}
