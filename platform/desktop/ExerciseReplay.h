#pragma once
#include <fstream>
#include <string>

// The exerciser's replay script, written as the run goes. Each step is on disk before it runs,
// so a crash, a sanitizer report or a kill inside a step leaves that step as the file's last
// line, and the file replays up to the fault.
class ExerciseReplay {
 public:
  // Starts the file afresh with `header` (comment lines); false when it cannot be written.
  bool open(const std::string& path, const std::string& header);
  // Writes the step about to run.
  void begin(const std::string& step);
  // The step last begun was refused before it acted: it leaves the file, as it never ran.
  void drop();
  // The closing line ("# violation at ...", the figures) and the end of the file.
  void close(const std::string& verdict);

 private:
  std::string path_;
  std::ofstream out_;
  std::streamoff stepStart_ = 0;
};
