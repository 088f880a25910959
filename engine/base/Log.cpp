/*
 * Formats printf-style text and hands each finished line to stderr and to the sink, if one is set.
 * The sink and the stderr switch are shared state behind one mutex, created on first use so that
 * logging works during static initialization too.
 */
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
  // The sink runs on a copy and after the lock is released, so it may itself log or replace the
  // sink without deadlocking on the non-recursive mutex.
  if (sink) sink(line);
}

// Two passes: the first measures, the second writes. The measuring pass uses a copy because
// vsnprintf consumes its va_list. For "%d" with 42, n is 2, the buffer holds 3 bytes with the
// terminator, and the text gets 2. An empty result or a format error gives an empty string.
std::string formatStringV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (n > 0) {
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.assign(buffer.data(), static_cast<size_t>(n));
  }
  return text;
}

std::string formatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatStringV(format, args);
  va_end(args);
  return text;
}

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = formatStringV(format, args);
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
