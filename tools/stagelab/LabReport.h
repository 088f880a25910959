#pragma once
#include <string>
#include <vector>

// The lab's figures per stage and the documents made of them: a Markdown table, a plot of the
// measured difficulty along the stage order (PNG) and a CSV the atlas reads.
struct StageFigures {
  std::string kind;  // "stage" or "event"
  int id = 0;
  std::string label;
  int attempts = 0;  // with a drop
  int clears = 0;
  int allCoins = 0;
  int noDropAttempts = 0;
  int noDropClears = 0;
  std::vector<std::string> faultScripts;  // no-drop clears, saved as scripts

  double clearShare() const { return attempts ? static_cast<double>(clears) / attempts : 0; }
  double coinShare() const { return attempts ? static_cast<double>(allCoins) / attempts : 0; }
  // One clear in how many tries (a stage never cleared counts as twice the tries made).
  double triesPerClear() const { return clears ? static_cast<double>(attempts) / clears : 2.0 * attempts; }
  // 1-based area of a normal stage; 0 for events.
  int area() const { return kind == "stage" ? (id - 1) / 9 + 1 : 0; }
};

struct LabRun {
  unsigned long long seed = 0;
  int attemptsPerStage = 0;
  int workers = 0;
  double seconds = 0;  // wall time of the plays
  int totalAttempts = 0;
  std::string command;
  std::string plotName;  // the PNG's file name, beside the Markdown
};

class LabReport {
 public:
  static std::string markdown(const LabRun& run, const std::vector<StageFigures>& stages);
  static std::string csv(const std::vector<StageFigures>& stages);
  // False with `error` set when the PNG cannot be written.
  static bool writePlot(const std::string& path, const std::vector<StageFigures>& stages, std::string& error);
};
