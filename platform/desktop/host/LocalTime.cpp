/*
 * Formats through a 64-byte buffer; text that does not fit comes back empty, as does a failed
 * conversion.
 */
#include "host/LocalTime.h"

std::string formatLocalTime(std::time_t when, const char* format) {
  std::tm local{};
  if (!localtime_r(&when, &local)) return std::string();
  char text[64];
  size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}
