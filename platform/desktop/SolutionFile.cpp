/*
 * Checks a stored solution before it is played. parse splits the text into numbered lines and
 * walks them up to the first quit, reading the `open` line and measuring the coordinates of
 * touching steps against the given field; the first problem ends it. The stage and the line
 * numbers it found then serve textFrom, which cuts out the part to run. Words and numbers are read
 * with ScriptRunner's own helpers, so that check and run agree on the syntax.
 */
#include "SolutionFile.h"

#include <cmath>
#include <sstream>

#include "Game/GameScene.h"
#include "Game/Gimmick/GameObject.h"
#include "ScriptRunner.h"
#include "base/Log.h"
#include "scene/Director.h"

namespace {
// The coordinate pairs a touching step names, and whether they draw: stroke (all its points),
// drag (its two ends; the band is a horizontal strip, so the moves between stay inside), tap and
// hold at a point (they draw nothing). Steps on node paths name no point.
bool touchPoints(const std::vector<std::string>& w, std::vector<engine::Vec2>& points, bool& draws) {
  size_t pairs = 0;
  if (w[0] == "stroke") {
    pairs = (w.size() - 1) / 2;
  } else if (w[0] == "drag") {
    pairs = 2;
  } else if (w[0] == "tap" || w[0] == "hold") {
    pairs = 1;
  } else {
    return false;
  }
  draws = w[0] == "stroke" || w[0] == "drag";
  for (size_t i = 0; i < pairs; ++i) {
    float x = 0, y = 0;
    // Word 0 is the step's name, so pair i sits at words 2i+1 and 2i+2. Reading ends at the first
    // pair that is missing or not numeric: `tap PATH` gives no point at all, and a malformed
    // stroke keeps the points before the fault, leaving the rest to the runner.
    if (2 * i + 2 >= w.size() || !ScriptRunner::parseNumber(w[2 * i + 1], x) ||
        !ScriptRunner::parseNumber(w[2 * i + 2], y))
      break;
    points.emplace_back(x, y);
  }
  return !points.empty();
}

std::string pointText(size_t index, const engine::Vec2& p) {
  return engine::formatString("point %d (%g, %g)", static_cast<int>(index + 1), p.x, p.y);
}
}  // namespace

SolutionFile::Field SolutionFile::Field::current() {
  Field field;
  field.screen = engine::Director::getInstance()->getVisibleSize();
  field.bandBottom = GameObject::fieldBaseY();
  field.bandTop = field.bandBottom + GameScene::kFieldHeight;
  return field;
}

bool SolutionFile::Field::onScreen(const engine::Vec2& p) const {
  return p.x >= 0 && p.y >= 0 && p.x <= screen.width && p.y <= screen.height;
}

std::string SolutionFile::stageName(const CurrentStage& stage) {
  return (stage.type == StageType::kEvent ? "event " : "stage ") + std::to_string(stage.id);
}

std::string SolutionFile::stageName() const { return stageName(stage_); }

std::string SolutionFile::where(int line) const { return file_ + ":" + std::to_string(line) + ": "; }

bool SolutionFile::parse(const std::string& text, const std::string& file, const Field& field, std::string& error) {
  file_ = file;
  // Everything is reset first, so one object can parse several texts. Lines count from 1, which
  // leaves 0 free to mean that no stage has been opened.
  lines_.clear();
  openLine_ = 0;
  stage_ = CurrentStage{};
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines_.push_back(line);
  endLine_ = static_cast<int>(lines_.size()) + 1;
  for (int n = 1; n < endLine_; ++n) {
    std::vector<std::string> words;
    if (!ScriptRunner::splitWords(lines_[n - 1], words, error)) {
      error = where(n) + error;
      return false;
    }
    if (words.empty()) continue;
    if (words[0] == "quit") {
      endLine_ = n;
      break;
    }
    // The open is read before the points are checked, so that messages about later touches can
    // name the stage. Touches before it are checked as well, but their messages carry no stage.
    if (words[0] == "open" && !readOpen(words, n, error)) return false;
    if (!checkPoints(words, n, field, error)) return false;
  }
  if (openLine_ == 0) {
    error = file_ + ": opens no stage: a stored solution has one `open stage N` or `open event N` line";
    return false;
  }
  return true;
}

bool SolutionFile::readOpen(const std::vector<std::string>& w, int line, std::string& error) {
  float id = 0;
  // Whole numbers below a million are exact in a float, so the cast further down loses nothing; 0
  // and 2.5 are refused.
  const bool stageForm = w.size() == 3 && (w[1] == "stage" || w[1] == "event") && ScriptRunner::parseNumber(w[2], id) &&
                         id >= 1 && id == std::floor(id) && id < 1e6;
  if (!stageForm) {
    error = where(line) + "a solution opens a stage: `open stage N` or `open event N`";
    return false;
  }
  const CurrentStage opened{w[1] == "event" ? StageType::kEvent : StageType::kNormal, static_cast<int>(id)};
  // Opening the same stage a second time is refused too, not just a different one.
  if (openLine_ != 0) {
    error = where(line) + "opens " + stageName(opened) + " after " + stageName() + " (line " +
            std::to_string(openLine_) + "): a solution plays one stage";
    return false;
  }
  stage_ = opened;
  openLine_ = line;
  return true;
}

bool SolutionFile::checkPoints(const std::vector<std::string>& w, int line, const Field& field,
                               std::string& error) const {
  std::vector<engine::Vec2> points;
  bool draws = false;
  if (!touchPoints(w, points, draws)) return true;  // no coordinates: the runner judges the step
  const std::string stage = openLine_ ? " (" + stageName() + ")" : "";
  for (size_t i = 0; i < points.size(); ++i) {
    if (!field.onScreen(points[i])) {
      error = where(line) + w[0] + " " + pointText(i, points[i]) + " is off the screen (" +
              engine::formatString("%g x %g", field.screen.width, field.screen.height) + ")" + stage;
      return false;
    }
    // The screen's edges count as on the screen, but a point exactly on a band edge is not
    // drawable. Taps and holds may land outside the band, since they draw nothing.
    if (draws && !field.drawable(points[i])) {
      error = where(line) + w[0] + " " + pointText(i, points[i]) + " lies outside the drawable band (" +
              engine::formatString("%g < y < %g", field.bandBottom, field.bandTop) + ")" + stage +
              (i == 0 ? ": the line would start only where it enters the field" : ": the line would break there");
      return false;
    }
  }
  return true;
}

std::string SolutionFile::textFrom(int fromLine) const {
  std::string text;
  for (int n = 1; n < endLine_; ++n) {
    if (n >= fromLine) text += lines_[n - 1];
    text += '\n';
  }
  return text;
}
