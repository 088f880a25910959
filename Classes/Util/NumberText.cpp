/*
 * Turns text and doubles into ints that stop at the int bounds instead of overflowing.
 */
#include "Util/NumberText.h"

#include <cctype>
#include <climits>
#include <cmath>

int NumberText::toInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long magnitude = 0;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Stopping here keeps magnitude from overflowing on long digit runs: "-99999999999" reaches
    // 9999999999, is cut to 2147483648 and returns INT_MIN.
    if (magnitude >= limit) {
      magnitude = limit;
      break;
    }
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int NumberText::truncate(double value) {
  // NaN fails both range checks below and would reach an undefined cast.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}
