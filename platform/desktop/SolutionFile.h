#pragma once
#include <string>
#include <vector>

#include "Manager/CurrentStage.h"
#include "base/Geometry.h"

// A stored solution (content/solutions/*.script) read without running it: the stage its one
// `open stage N` / `open event N` line opens, and the lines that touch the field checked against
// the screen and the drawable band, so that a designer's slip is reported at its line instead of
// a stroke that silently draws nothing.
class SolutionFile {
 public:
  // Where touches can land and lines can be drawn, in design points.
  struct Field {
    engine::Size screen;
    float bandBottom = 0;  // a point is drawable strictly between bottom and top
    float bandTop = 0;
    // The running game's: the visible design size and the level-play field on it.
    static Field current();
    bool onScreen(const engine::Vec2& p) const;
    bool drawable(const engine::Vec2& p) const { return p.y > bandBottom && p.y < bandTop; }
  };

  // Reads and checks `text` (named `file` in messages). False with `error`
  // ("FILE:LINE: reason (stage N)") when the text opens no stage, opens more than one, or
  // touches outside the field.
  bool parse(const std::string& text, const std::string& file, const Field& field, std::string& error);

  const std::string& file() const { return file_; }
  const CurrentStage& stage() const { return stage_; }
  int openLine() const { return openLine_; }
  // The line the solution ends at: its `quit`, or one past its last line.
  int endLine() const { return endLine_; }
  // "stage 7" or "event 2".
  std::string stageName() const;
  static std::string stageName(const CurrentStage& stage);
  // The text to run: every line from `fromLine` on (earlier ones left empty, so that line numbers
  // stay those of the file), up to the first `quit`, which ends a solution, not the run playing it.
  std::string textFrom(int fromLine) const;

 private:
  bool readOpen(const std::vector<std::string>& words, int line, std::string& error);
  bool checkPoints(const std::vector<std::string>& words, int line, const Field& field, std::string& error) const;
  std::string where(int line) const;

  std::string file_;
  std::vector<std::string> lines_;
  int endLine_ = 0;  // the first line not run: the quit, or one past the last
  CurrentStage stage_;
  int openLine_ = 0;
};
