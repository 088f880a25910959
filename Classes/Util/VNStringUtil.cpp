#include "Util/VNStringUtil.h"

#include <cstdio>

namespace VNUtils {
namespace {

// Inserts a comma before every third digit counted from `digitsEnd`, within the digits that
// follow an optional sign.
std::string groupThousands(std::string text, size_t digitsEnd) {
  const size_t digitsBegin = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  for (size_t pos = digitsEnd; pos > digitsBegin + 3; pos -= 3) text.insert(pos - 3, ",");
  return text;
}

}  // namespace

std::string VNStringUtil::commaFormat(long long n) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld", n);
  std::string text = buffer;
  return groupThousands(text, text.size());
}

std::string VNStringUtil::commaFormatDouble(double x) {
  const int length = std::snprintf(nullptr, 0, "%.1lf", x);
  if (length <= 0) return "";
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(&text[0], text.size(), "%.1lf", x);
  text.resize(static_cast<size_t>(length));
  const size_t point = text.find('.');
  // "nan" and "inf" have no point and no digits to group.
  return point == std::string::npos ? text : groupThousands(text, point);
}

std::string VNStringUtil::replaceWord(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::string result;
  size_t start = 0;
  for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
    result.append(text, start, found - start).append(to);
    start = found + from.size();
  }
  return result.append(text, start, std::string::npos);
}

}  // namespace VNUtils
