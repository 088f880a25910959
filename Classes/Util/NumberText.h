#pragma once
#include <string>

// Lenient number reading for database texts, versions and settings: like atoi, but a value
// beyond the int range saturates instead of being undefined.
class NumberText {
 public:
  // Optional blanks, an optional sign, then the leading decimal digits; 0 without digits.
  static int toInt(const std::string& text);
  // Truncates towards zero; NaN gives 0, out-of-range values saturate.
  static int truncate(double value);
  // The value of "1" is true, every other text false.
  static bool toFlag(const std::string& text) { return text == "1"; }
};
