/*
 * Runs a script text line by line: each line is split into words, and the handler stored under the
 * first word gets the rest as arguments. The constructor fills the step table with the built-ins,
 * and other code adds to it through registerStep or registerFrameStep. Handlers act mostly through
 * Harness and the Director, and report failure by returning false with a message in `error`. The
 * first failure ends the run with 1, a finished script or `quit` gives 0, and a termination signal
 * gives its own exit code.
 */
#include "ScriptRunner.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Harness.h"
#include "TerminationSignal.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/SceneRegistry.h"
#include "ui/CheckBox.h"

using engine::Vec2;

// The whole text must be a number: `12px` stops strtod at `p` and is refused, as are inf and nan.
// On failure `out` keeps its value, so callers can preset a default.
bool ScriptRunner::parseNumber(const std::string& text, float& out) {
  // strtod converts nothing here yet leaves `end` at the terminator, so without this test an empty
  // string would pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (*end != '\0' || errno != 0 || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

namespace {
bool toFloat(const std::string& text, float& out) { return ScriptRunner::parseNumber(text, out); }

bool toInt(const std::string& text, int& out) {
  float v = 0;
  // Whole numbers up to 1e7 are exact in a float, which counts without gaps to 16777216. `3e2` is
  // accepted as 300; `2.5` and `-1` are refused.
  if (!toFloat(text, v) || v != std::floor(v) || v < 0 || v > 1e7) return false;
  out = static_cast<int>(v);
  return true;
}

// Pair i comes from args[2i] and args[2i + 1]. A bad pair sets `error`, by which drag and stroke
// tell bad coordinates from a wrong word count.
bool readPoints(const std::vector<std::string>& args, size_t count, std::vector<Vec2>& out, std::string& error) {
  for (size_t i = 0; i < count; ++i) {
    float x = 0, y = 0;
    if (2 * i + 1 >= args.size() || !toFloat(args[2 * i], x) || !toFloat(args[2 * i + 1], y)) {
      error = "expected coordinates";
      return false;
    }
    out.emplace_back(x, y);
  }
  return true;
}
}  // namespace

ScriptRunner::ScriptRunner(Harness& harness) : harness_(harness) { registerBuiltins(); }

// A name registered again replaces the earlier handler, built-ins included.
void ScriptRunner::registerStep(const std::string& name, StepHandler handler) { steps_[name] = std::move(handler); }

// The wrapper tests for the foreground at each call, not at registration, since a script can
// switch between the two states as it runs.
void ScriptRunner::registerFrameStep(const std::string& name, StepHandler handler) {
  registerStep(name, [handler = std::move(handler)](const std::vector<std::string>& a, std::string& error) {
    if (!Harness::isForeground()) {
      return error = "the game is in the background, where frames advance nothing (`foreground` first)", false;
    }
    return handler(a, error);
  });
}

// coverAt's answer doubles as the step's error: empty means nothing is in the way, and `error` is
// then left empty too.
bool ScriptRunner::uncovered(const Vec2& p, std::string& error, const engine::Node* target) const {
  error = harness_.coverAt(p, target);
  return error.empty();
}

// Quotes may open inside a word, so `ab"c d"` is the one word `abc d`. Outside quotes a backslash
// is an ordinary character, and `#` cuts the line even in mid-word: `a#b` gives `a`.
bool ScriptRunner::splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      quoted = true;
      // Set at the opening quote so that `""` still counts as a word, an empty argument.
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // A carriage return counts as a blank because getline leaves it on lines that end in CR LF.
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    error = "unclosed quote";
    return false;
  }
  if (inWord) words.push_back(word);
  return true;
}

void ScriptRunner::registerBuiltins() {
  registerFrameStep("frames", [this](const std::vector<std::string>& a, std::string& error) {
    int n = 0;
    if (a.size() != 1 || !toInt(a[0], n)) return error = "usage: frames N", false;
    harness_.frames(n);
    return true;
  });
  registerFrameStep("wait", [this](const std::vector<std::string>& a, std::string& error) {
    float s = 0;
    if (a.size() != 1 || !toFloat(a[0], s) || s < 0 || s > Harness::kMaxSeconds)
      return error = "usage: wait SECONDS", false;
    harness_.seconds(s);
    return true;
  });
  // The loading scene waits on the network: scripts wait for the screen, not a fixed time.
  registerFrameStep("until", [this](const std::vector<std::string>& a, std::string& error) {
    float limit = 10;
    if ((a.size() != 2 && a.size() != 3) || a[0] != "scene" ||
        (a.size() == 3 && (!toFloat(a[2], limit) || limit <= 0 || limit > 3600))) {
      return error = "usage: until scene CLASS [SECONDS]", false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(limit);
    // The scene is tested before the clock, so one already running passes without a frame. A
    // signal ends the wait without an error and leaves it to runText to return the signal's exit
    // code.
    while (harness_.runningSceneClass() != a[1] && !TerminationSignal::received()) {
      if (std::chrono::steady_clock::now() > deadline) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", limit);
        return error = "no " + a[1] + " within " + seconds + " s (running " + harness_.runningSceneClass() + ")", false;
      }
      harness_.frame();
    }
    return true;
  });
  // Shared by tap and hold, which copy it because this local is gone when they run. Two leading
  // numbers are a point; otherwise the first word is a node path, and the node's centre is the
  // point. `used` (2 or 1) tells the caller where its own arguments start; `target` stays null for
  // a bare point.
  auto pointOf = [this](const std::vector<std::string>& a, size_t& used, Vec2& p, const engine::Node*& target,
                        std::string& error) {
    float x = 0, y = 0;
    target = nullptr;
    if (a.size() >= 2 && toFloat(a[0], x) && toFloat(a[1], y)) {
      p = Vec2(x, y);
      used = 2;
      return true;
    }
    if (a.empty()) return error = "expected X Y or a node path", false;
    engine::Node* node = harness_.findNode(a[0]);
    if (!node) return error = "no node at " + a[0], false;
    // A touch there would land on whatever is drawn at its place.
    if (!Harness::isShown(node)) return error = "node at " + a[0] + " is hidden (itself or an ancestor)", false;
    p = node->getWorldCenter();
    target = node;
    used = 1;
    return true;
  };
  registerFrameStep("tap", [this, pointOf](const std::vector<std::string>& a, std::string& error) {
    Vec2 p;
    size_t used = 0;
    const engine::Node* target = nullptr;
    if (!pointOf(a, used, p, target, error)) return false;
    if (used != a.size()) return error = "usage: tap X Y | tap PATH", false;
    if (!uncovered(p, error, target)) return false;
    harness_.tap(p);
    return true;
  });
  registerFrameStep("hold", [this, pointOf](const std::vector<std::string>& a, std::string& error) {
    Vec2 p;
    size_t used = 0;
    float s = 0;
    const engine::Node* target = nullptr;
    if (!pointOf(a, used, p, target, error)) return false;
    // `hold 10 20 1.5` has used = 2 and reads the seconds from a[2]; `hold PATH 1.5` has used = 1
    // and reads a[1].
    if (used + 1 != a.size() || !toFloat(a[used], s) || s < 0 || s > Harness::kMaxSeconds) {
      return error = "usage: hold X Y S | hold PATH S (S at most 86400)", false;
    }
    if (!uncovered(p, error, target)) return false;
    harness_.hold(p, s);
    return true;
  });
  registerFrameStep("drag", [this](const std::vector<std::string>& a, std::string& error) {
    std::vector<Vec2> pts;
    int moves = 10;
    if ((a.size() != 4 && a.size() != 5) || !readPoints(a, 2, pts, error) ||
        (a.size() == 5 && (!toInt(a[4], moves) || moves < 1))) {
      // An empty `error` means the word count or N was wrong; bad coordinates already have their
      // message from readPoints.
      if (error.empty()) error = "usage: drag X1 Y1 X2 Y2 [N]";
      return false;
    }
    if (!uncovered(pts[0], error)) return false;
    harness_.drag(pts[0], pts[1], moves);
    return true;
  });
  registerFrameStep("stroke", [this](const std::vector<std::string>& a, std::string& error) {
    std::vector<Vec2> pts;
    // An even count of at least four gives two or more points, so pts[0] below exists.
    if (a.size() < 4 || a.size() % 2 != 0 || !readPoints(a, a.size() / 2, pts, error)) {
      if (error.empty()) error = "usage: stroke X1 Y1 X2 Y2 ... Xn Yn";
      return false;
    }
    if (!uncovered(pts[0], error)) return false;
    harness_.stroke(pts);
    return true;
  });
  registerStep("screenshot", [this](const std::vector<std::string>& a, std::string& error) {
    if (a.size() != 1) return error = "usage: screenshot FILE", false;
    if (!harness_.screenshot(a[0])) return error = "cannot write screenshot " + a[0], false;
    std::printf("screenshot: %s\n", a[0].c_str());
    return true;
  });
  registerStep("expect", [this](const std::vector<std::string>& a, std::string& error) { return expect(a, error); });
  // This and `foreground` are plain steps: behind the foreground test of registerFrameStep,
  // `foreground` could not run when it is needed.
  registerStep("background", [](const std::vector<std::string>& a, std::string& error) {
    engine::Director::getInstance()->enterBackground();
    engine::Director::getInstance()->stopAnimation();
    return true;
  });
  registerStep("foreground", [](const std::vector<std::string>& a, std::string& error) {
    engine::Director::getInstance()->startAnimation();
    engine::Director::getInstance()->enterForeground();
    return true;
  });
  registerStep("clock", [](const std::vector<std::string>& a, std::string& error) {
    std::string text;
    // Date and time arrive as two words, or as one if quoted; joining with a space gives
    // parseLocal the same text either way.
    for (const auto& w : a) text += (text.empty() ? "" : " ") + w;
    std::time_t t = 0;
    if (!engine::Clock::parseLocal(text.c_str(), &t)) return error = "usage: clock YYYY-MM-DD HH:MM:SS", false;
    engine::Clock::setFixed(t);
    return true;
  });
  registerFrameStep("open", [this](const std::vector<std::string>& a, std::string& error) {
    if (a.empty()) return error = "usage: open NAME [ARGS...]", false;
    const engine::SceneRegistry::Args args(a.begin() + 1, a.end());
    engine::Scene* scene = engine::SceneRegistry::getInstance().create(a[0], args);
    if (!scene) {
      std::string known;
      bool named = false;
      // A null scene means either an unknown name or arguments that were refused. Finding the name
      // in the registry tells the two apart, and the list gathered on the way serves the message
      // for an unknown name.
      for (const auto& name : engine::SceneRegistry::getInstance().names()) {
        known += " " + name;
        named = named || name == a[0];
      }
      if (named) return error = "open " + a[0] + ": the arguments name no scene (see the log)", false;
      return error = "no scene named " + a[0] + " (known:" + (known.empty() ? " none" : known) + ")", false;
    }
    engine::Director::getInstance()->replaceScene(scene);
    harness_.frame();
    return true;
  });
  registerStep("quit", [this](const std::vector<std::string>& a, std::string& error) {
    quit_ = true;
    return true;
  });
}

// A form is picked by its first word and the word count together, so `expect scene` with no class
// falls through to the lookup at the end.
bool ScriptRunner::expect(const std::vector<std::string>& a, std::string& error) {
  if (a.size() == 2 && a[0] == "scene") {
    std::string actual = harness_.runningSceneClass();
    if (actual != a[1])
      return error = "expected scene " + a[1] + ", running " + (actual.empty() ? "none" : actual), false;
    return true;
  }
  if (a.size() == 3 && a[0] == "no" && a[1] == "node") {
    if (harness_.findNode(a[2])) return error = "there is a node at " + a[2], false;
    return true;
  }
  if ((a.size() == 2 || a.size() == 3) && a[0] == "node") {
    engine::Node* node = harness_.findNode(a[1]);
    if (!node) return error = "no node at " + a[1], false;
    if (a.size() == 3 && (a[2] == "selected" || a[2] == "unselected")) {
      auto* box = dynamic_cast<engine::CheckBox*>(node);
      if (!box) return error = a[1] + " is not a check box", false;
      if (box->isSelected() != (a[2] == "selected")) {
        return error = a[1] + " is " + (box->isSelected() ? "selected" : "unselected"), false;
      }
      return true;
    }
    // Without a third word the node need only exist, hidden or not.
    if (a.size() == 3) {
      if (a[2] != "visible" && a[2] != "hidden") {
        return error = "usage: expect node PATH [visible|hidden|selected|unselected]", false;
      }
      bool visible = node->isVisibleInTree();
      if (visible != (a[2] == "visible")) return error = a[1] + " is " + (visible ? "visible" : "hidden"), false;
    }
    return true;
  }
  if (a.size() == 3 && a[0] == "text") {
    engine::Node* node = harness_.findNode(a[1]);
    if (!node) return error = "no node at " + a[1], false;
    std::string shown;
    if (!node->getDisplayedText(shown)) return error = a[1] + " shows no text", false;
    if (shown != a[2]) return error = a[1] + " shows \"" + shown + "\", expected \"" + a[2] + "\"", false;
    return true;
  }
  if (a.size() == 2 && a[0] == "sound") {
    auto* recording = dynamic_cast<engine::RecordingAudioBackend*>(&engine::AudioEngine::getInstance().getBackend());
    if (!recording) return error = "sounds are not recorded in this run", false;
    if (recording->hasPlayed(a[1])) return true;
    return error = "no effect named " + a[1] + " has played", false;
  }
  // Other code adds expectations as steps with a two-word name: a handler registered as `expect
  // cleared` gets `stage 5` from `expect cleared stage 5`.
  auto it = steps_.find("expect " + (a.empty() ? std::string() : a[0]));
  if (it != steps_.end()) return it->second(std::vector<std::string>(a.begin() + 1, a.end()), error);
  error = "unknown expectation";
  return false;
}

bool ScriptRunner::readScript(const std::string& path, std::string& text) {
  std::error_code error;
  // On Linux a directory can open as a stream and then fail to read, so it is refused here. The
  // error_code overload returns false for a missing path instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

int ScriptRunner::runFile(const std::string& path) {
  std::string text;
  if (!readScript(path, text)) {
    std::fprintf(stderr, "script: cannot read %s\n", path.c_str());
    return 1;
  }
  return runText(text, path);
}

int ScriptRunner::runText(const std::string& text, const std::string& sourceName) {
  // Restores source_ on every way out, early returns included, so a run started from inside a step
  // gives the outer script its name back. The old name must be copied before the assignment below.
  struct Source {
    std::string& current;
    std::string outer;
    ~Source() { current = outer; }
  } source{source_, source_};
  source_ = sourceName;
  lastFailure_.clear();
  // Returns 1 so that `return fail(...)` ends the run. lastFailure_ is filled even with echo off,
  // in the form `a.txt:3: tap failed: ...`.
  auto fail = [&](int line, const std::string& what) {
    lastFailure_ = sourceName + ":" + std::to_string(line) + ": " + what;
    if (echo_) std::fprintf(stderr, "%s\n", lastFailure_.c_str());
    return 1;
  };
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  std::string lastScene = harness_.runningSceneClass();
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so the number matches the line in the
    // script.
    ++number;
    std::vector<std::string> words;
    std::string error;
    if (!splitWords(line, words, error)) return fail(number, error);
    if (words.empty()) continue;
    if (echo_) {
      std::printf("%s:%d: %s\n", sourceName.c_str(), number, line.c_str());
      std::fflush(stdout);
    }
    auto it = steps_.find(words[0]);
    if (it == steps_.end()) return fail(number, "unknown step \"" + words[0] + "\"");
    // Called before the step runs, so the observer also hears of steps that then fail, but not of
    // unknown names.
    if (stepObserver_) stepObserver_(words);
    if (!it->second(std::vector<std::string>(words.begin() + 1, words.end()), error)) {
      return fail(number, words[0] + " failed: " + error);
    }
    if (stepCheck_) {
      const std::string problem = stepCheck_();
      if (!problem.empty()) return fail(number, words[0] + " failed: " + problem);
    }
    std::string scene = harness_.runningSceneClass();
    if (scene != lastScene) {
      if (echo_) std::printf("scene: %s\n", scene.c_str());
      lastScene = scene;
    }
    // Tested before the signal, so `quit` ends with 0 even if a signal has arrived.
    if (quit_) return 0;
    if (TerminationSignal::received()) {
      std::printf("%s:%d: ended by signal %d\n", sourceName.c_str(), number, TerminationSignal::received());
      return TerminationSignal::exitCode();
    }
  }
  return 0;
}
