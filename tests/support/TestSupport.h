#pragma once
#include <string>
#include <vector>

#include "base/Log.h"

namespace testing_support {

// A fresh writable directory for one test, removed afterwards. Points the engine's writable
// path (and the key-value store) at it for the test's lifetime.
class TempWritableDir {
 public:
  TempWritableDir();
  ~TempWritableDir();
  const std::string& path() const { return path_; }  // ends with "/"

 private:
  std::string path_;
  std::string previous_;
};

// Collects every logged line while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;
  int count(const std::string& exactLine) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  engine::LogSink previous_;
};

// The repository's Resources/ folder.
std::string resourcesDir();

}  // namespace testing_support
