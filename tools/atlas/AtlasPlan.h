#pragma once
#include <string>
#include <vector>

// What the atlas shows: every stage and event map the content lists, and for each the steps of
// its stored solution that draw all of its lines.
class AtlasPlan {
 public:
  struct Entry {
    std::string kind;  // "stage" or "event": the word of the script's `open`
    int id = 0;
    std::string label;
    std::vector<std::string> drawingSteps;  // empty when there is no stored solution
    std::string openedPicture;              // file names inside the work folder
    std::string drawnPicture;
  };

  // Reads CONTENT/stage.csv, CONTENT/stage_event.csv and CONTENT/solutions/*.script. False with
  // `error` set when a table cannot be read.
  bool load(const std::string& contentDir, std::string& error);
  const std::vector<Entry>& entries() const { return entries_; }

  // One script for the game's harness: wait for the master data, then open each map, take its
  // picture, play the solution until its lines are drawn and take the second picture.
  std::string script(const std::string& workDir) const;

  // The touches and waits of a solution up to its last stroke, and the waits after it until the
  // next touch; the solution's own timing and taps (a drop or a shot before a stroke) are kept so
  // that the ball and the moving gimmicks stand where they stood. Empty when it draws nothing.
  static std::vector<std::string> drawingStepsOf(const std::string& solutionText);

 private:
  bool loadTable(const std::string& path, const std::string& kind, const std::string& contentDir, std::string& error);
  std::vector<Entry> entries_;
};
