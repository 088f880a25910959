#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Geometry.h"

class Harness;
namespace engine {
class Node;
}

// Runs a text script against the game, one step a line (see docs/scripts.md).
// Prints a line per step; stops at the first failed step with its line number and reason.
class ScriptRunner {
 public:
  // Arguments exclude the step's name. Return false and set `error` to fail the script.
  using StepHandler = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

  explicit ScriptRunner(Harness& harness);
  void registerStep(const std::string& name, StepHandler handler);
  // A step that advances frames: it fails at once while the game is in the background, where
  // frames advance nothing.
  void registerFrameStep(const std::string& name, StepHandler handler);
  // A touch step at `p` (at the node `target`, when it names one): false with `error` naming
  // what covers the point (a host overlay).
  bool uncovered(const engine::Vec2& p, std::string& error, const engine::Node* target = nullptr) const;

  // Prints each step, scene change and failure (on by default).
  void setEcho(bool on) { echo_ = on; }
  // Told of every step before it runs (its words, the name first).
  void setStepObserver(std::function<void(const std::vector<std::string>& words)> observer) {
    stepObserver_ = std::move(observer);
  }
  // Asked after every step that passed; a non-empty answer fails that step with it.
  void setStepCheck(std::function<std::string()> check) { stepCheck_ = std::move(check); }

  // 0 when every step passed or `quit` was reached; 1 otherwise.
  int runFile(const std::string& path);
  int runText(const std::string& text, const std::string& sourceName = "script");
  bool quitRequested() const { return quit_; }
  // The line that ended the last failed run, as printed ("FILE:LINE: step failed: reason").
  const std::string& lastFailure() const { return lastFailure_; }
  // The source name (the file) of the script running now; empty between runs. A step that
  // runs a further script (a nested run) gets the outer name back when that run ends.
  const std::string& currentSource() const { return source_; }

  // Splits at blanks; a double-quoted word may hold blanks ("\"" and "\\" escape); '#' outside
  // quotes starts a comment. False when a quote is left open.
  static bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
  // The whole text of a script file; false when it is not a readable file.
  static bool readScript(const std::string& path, std::string& text);
  // The whole text is one finite decimal number.
  static bool parseNumber(const std::string& text, float& out);

 private:
  void registerBuiltins();
  bool expect(const std::vector<std::string>& args, std::string& error);

  Harness& harness_;
  std::map<std::string, StepHandler> steps_;
  bool quit_ = false;
  bool echo_ = true;
  std::function<std::string()> stepCheck_;
  std::function<void(const std::vector<std::string>&)> stepObserver_;
  std::string lastFailure_;
  std::string source_;
};
