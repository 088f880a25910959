/*
 * Turns loosely typed map values into checked numbers. The numeric readers all pass through
 * readNumber, which fetches the value, parses text and rejects what a float cannot hold; each
 * reader then adds its own limit and writes the target last, so a failure leaves the caller's
 * default in place. The map is held by reference and must outlive the reader.
 */
#include "Game/Gimmick/GimmickProperties.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/Log.h"

namespace {

// Whole-text decimal number, blanks allowed around it.
bool parseDecimal(const std::string& text, double& out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an old value would otherwise
  // count as a failure.
  errno = 0;
  const double value = std::strtod(begin, &end);
  if (end == begin || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Only blanks may follow the number: "12 " is accepted, "12px" is not.
  if (*end != '\0') return false;
  out = value;
  return true;
}

}  // namespace

bool GimmickProperties::has(const std::string& key) const { return map_.count(key) > 0; }

bool GimmickProperties::readNumber(const std::string& key, double& out) const {
  auto found = map_.find(key);
  // An absent key is not worth a warning here; callers that require it check has themselves.
  if (found == map_.end()) return false;
  const engine::Value& value = found->second;
  double number = 0;
  switch (value.getType()) {
    case engine::Value::Type::kInt:
    case engine::Value::Type::kFloat:
    case engine::Value::Type::kBool:
      number = value.asDouble();
      break;
    case engine::Value::Type::kString:
      if (!parseDecimal(value.asString(), number)) {
        warn("\"" + key + "\" is not a number: \"" + value.asString() + "\"");
        return false;
      }
      break;
    default:
      warn("\"" + key + "\" is not a number");
      return false;
  }
  // strtod also accepts "inf" and "nan", which are stopped here. The float limit keeps the cast in
  // readFloat finite.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    warn("\"" + key + "\" is not a finite number");
    return false;
  }
  out = number;
  return true;
}

bool GimmickProperties::readFloat(const std::string& key, float& target) const {
  double number = 0;
  if (!readNumber(key, number)) return false;
  target = static_cast<float>(number);
  return true;
}

bool GimmickProperties::readInt(const std::string& key, int& target) const {
  double number = 0;
  if (!readNumber(key, number)) return false;
  // The check precedes the cast because converting an out-of-range double to int is undefined.
  if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min()) {
    warn("\"" + key + "\" is out of range");
    return false;
  }
  target = static_cast<int>(number);
  return true;
}

bool GimmickProperties::readPositiveFloat(const std::string& key, float& target) const {
  float number = 0;
  if (!readFloat(key, number)) return false;
  // The test sees the value after rounding to float, so a tiny positive number that became 0 is
  // refused too.
  if (number <= 0) {
    warn("\"" + key + "\" must be above zero");
    return false;
  }
  target = number;
  return true;
}

std::string GimmickProperties::readString(const std::string& key) const {
  return engine::valueAt(map_, key).asString();
}

void GimmickProperties::warn(const std::string& problem) const {
  engine::logLine("Gimmick " + kind_ + ": " + problem + "; default kept");
}
