#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
LogSink& sinkRef() {
  static LogSink sink;
  return sink;
}
bool& toStderr() {
  static bool on = true;
  return on;
}
}  // namespace

void logLine(const std::string& line) {
  LogSink sink;
  {
    std::lock_guard<std::mutex> lock(logMutex());
    if (toStderr()) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fputc('\n', stderr);
    }
    sink = sinkRef();
  }
  if (sink) sink(line);
}

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (n > 0) {
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    line.assign(buffer.data(), static_cast<size_t>(n));
  }
  va_end(args);
  logLine(line);
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(logMutex());
  LogSink previous = std::move(sinkRef());
  sinkRef() = std::move(sink);
  return previous;
}

void setLogToStderr(bool on) {
  std::lock_guard<std::mutex> lock(logMutex());
  toStderr() = on;
}

}  // namespace engine
