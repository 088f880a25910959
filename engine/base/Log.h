#pragma once
#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// One plain UTF-8 line per call, printf-style. Lines go to stderr and to an optional sink,
// which tests use to read what was logged.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf into a string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringV(const char* format, va_list args);
void logLine(const std::string& line);

using LogSink = std::function<void(const std::string& line)>;
// Returns the previous sink. An empty sink restores stderr-only logging.
LogSink setLogSink(LogSink sink);
// Silences stderr (the sink still receives every line); used by tests that log a lot.
void setLogToStderr(bool on);

}  // namespace engine
