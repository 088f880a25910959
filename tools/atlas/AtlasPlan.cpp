#include "AtlasPlan.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "CsvReader.h"
#include "Diagnostics.h"

namespace {
std::string readText(const std::string& path) {
  std::ifstream in(path);
  if (!in) return "";
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string firstWord(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  words >> word;
  return word;
}

std::string pictureName(const std::string& kind, int id, const char* suffix) {
  char name[64];
  std::snprintf(name, sizeof name, "%s_%02d%s.png", kind.c_str(), id, suffix);
  return name;
}
}  // namespace

bool AtlasPlan::load(const std::string& contentDir, std::string& error) {
  entries_.clear();
  return loadTable(contentDir + "/stage.csv", "stage", contentDir, error) &&
         loadTable(contentDir + "/stage_event.csv", "event", contentDir, error);
}

bool AtlasPlan::loadTable(const std::string& path, const std::string& kind, const std::string& contentDir,
                          std::string& error) {
  masterdata::Diagnostics diagnostics;
  masterdata::CsvFile file;
  if (!masterdata::CsvReader::readFile(path, &file, diagnostics) || file.records.empty()) {
    error = path + ": cannot be read as a table";
    return false;
  }
  const std::vector<std::string>& header = file.records.front().cells;
  int idColumn = -1, nameColumn = -1;
  for (size_t i = 0; i < header.size(); ++i) {
    if (header[i] == "id") idColumn = static_cast<int>(i);
    if (header[i] == "name") nameColumn = static_cast<int>(i);
  }
  if (idColumn < 0) {
    error = path + ": no id column";
    return false;
  }
  for (size_t r = 1; r < file.records.size(); ++r) {
    const std::vector<std::string>& cells = file.records[r].cells;
    if (static_cast<int>(cells.size()) <= idColumn) continue;
    Entry entry;
    entry.kind = kind;
    entry.id = std::atoi(cells[idColumn].c_str());
    if (entry.id < 1) continue;  // the compiler refuses such a row; nothing to open
    entry.label = (kind == "stage" ? "ステージ " : "イベント ") + std::to_string(entry.id);
    if (nameColumn >= 0 && nameColumn < static_cast<int>(cells.size())) entry.label += " " + cells[nameColumn];
    char solution[64];
    std::snprintf(solution, sizeof solution, "/solutions/%s_%02d.script", kind == "stage" ? "stage" : "event",
                  entry.id);
    entry.drawingSteps = drawingStepsOf(readText(contentDir + solution));
    entry.openedPicture = pictureName(kind, entry.id, "");
    entry.drawnPicture = entry.drawingSteps.empty() ? "" : pictureName(kind, entry.id, "_lines");
    entries_.push_back(entry);
  }
  return true;
}

std::vector<std::string> AtlasPlan::drawingStepsOf(const std::string& solutionText) {
  std::vector<std::string> steps;
  std::vector<bool> passesTime;  // per step: only lets frames go by
  size_t end = 0;                // one past the last stroke
  std::istringstream lines(solutionText);
  bool opened = false;
  for (std::string line; std::getline(lines, line);) {
    const std::string step = firstWord(line);
    if (step == "open") {
      opened = true;
      continue;
    }
    if (!opened) continue;
    // A drop or a cannon shot may come before a stroke (the line meets the ball in flight), so
    // the touches are played too, and the picture shows the field as the last line left it.
    const bool draws = step == "stroke" || step == "drag";
    const bool waits = step == "frames" || step == "wait";
    if (!draws && !waits && step != "tap" && step != "hold") continue;
    steps.push_back(line);
    passesTime.push_back(waits);
    if (draws) end = steps.size();
  }
  // After the last line the picture waits as long as the solution does before its next touch,
  // so lines drawn before the drop are shown just before the drop; waits that lead to no touch
  // are the ball's run to the result and stay out. Nothing drawn: no picture.
  size_t touch = end;
  while (end > 0 && touch < steps.size() && passesTime[touch]) ++touch;
  if (touch < steps.size()) end = touch;
  steps.resize(end);
  return steps;
}

std::string AtlasPlan::script(const std::string& workDir) const {
  std::string text = "until scene TitleScene 60\n";
  for (const Entry& entry : entries_) {
    text += "open " + entry.kind + " " + std::to_string(entry.id) + "\n";
    text += "screenshot \"" + workDir + "/" + entry.openedPicture + "\"\n";
    if (entry.drawnPicture.empty()) continue;
    for (const std::string& step : entry.drawingSteps) text += step + "\n";
    text += "screenshot \"" + workDir + "/" + entry.drawnPicture + "\"\n";
  }
  return text + "quit\n";
}
