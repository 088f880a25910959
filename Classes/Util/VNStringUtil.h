#pragma once
#include <string>

namespace VNUtils {

// Number formatting and word replacement for texts shown to the player.
class VNStringUtil {
 public:
  // 1234567 -> "1,234,567".
  static std::string commaFormat(long long n);
  // One decimal, the integer part grouped as in commaFormat: 1234567.25 -> "1,234,567.2".
  static std::string commaFormatDouble(double x);
  // Every occurrence of `from`, left to right; replaced text is not searched again.
  static std::string replaceWord(const std::string& text, const std::string& from, const std::string& to);
};

}  // namespace VNUtils
