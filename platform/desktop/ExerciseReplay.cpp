#include "ExerciseReplay.h"

#include <filesystem>

bool ExerciseReplay::open(const std::string& path, const std::string& header) {
  path_ = path;
  out_.open(path, std::ios::trunc);
  out_ << header;
  out_.flush();
  return static_cast<bool>(out_);
}

void ExerciseReplay::begin(const std::string& step) {
  stepStart_ = out_.tellp();
  out_ << step << "\n";
  out_.flush();
}

void ExerciseReplay::drop() {
  // Back to where the step began; the file is cut there too, so a shorter next line leaves
  // nothing of it behind.
  out_.seekp(stepStart_);
  std::error_code error;
  std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(stepStart_), error);
}

void ExerciseReplay::close(const std::string& verdict) {
  out_ << verdict << "\n";
  out_.close();
}
