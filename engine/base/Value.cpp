/*
 * Stores a tagged value and converts it on reading. Numbers fill both number_ and integer_ when
 * constructed, so the numeric getters just pick a field, while strings are parsed at each read.
 * Containers are reached by reference: the const accessors fall back to shared empty ones, and the
 * mutable accessors turn the value into the requested container.
 */
#include "base/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace engine {

const Value Value::Null;

namespace {
const ValueMap kEmptyMap;
const ValueVector kEmptyVector;

// Reads the longest numeric prefix, so "12px" gives 12. Text without one, and "inf" or "nan", give
// 0.
double parseNumber(const std::string& s) {
  const char* begin = s.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(v)) return 0.0;
  return v;
}

// Converting a double outside the range of long long is undefined behaviour, so large values
// saturate first. The limit lies slightly inside the real one, near 9.22e18, which keeps the final
// cast in range.
long long truncate(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<long long>::max();
  if (v <= -9.2e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(v);
}
}  // namespace

Value::Value(int v) : type_(Type::kInt), number_(v), integer_(v) {}
// Both fields are needed: beyond 2^53 a double can no longer hold every integer, while integer_
// stays exact.
Value::Value(long long v) : type_(Type::kInt), number_(static_cast<double>(v)), integer_(v) {}
Value::Value(float v) : type_(Type::kFloat), number_(v), integer_(truncate(v)) {}
Value::Value(double v) : type_(Type::kFloat), number_(v), integer_(truncate(v)) {}
Value::Value(bool v) : type_(Type::kBool), number_(v ? 1 : 0), integer_(v ? 1 : 0) {}
Value::Value(const char* v) : type_(Type::kString), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::kString), string_(std::move(v)) {}
Value::Value(ValueMap v) : type_(Type::kMap), map_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::kVector), vector_(std::move(v)) {}

long long Value::asInt64() const {
  switch (type_) {
    case Type::kInt:
    case Type::kBool:
    case Type::kFloat:
      return integer_;
    case Type::kString:
      return truncate(parseNumber(string_));
    default:
      return 0;
  }
}

// Saturates instead of wrapping: 3000000000 reads as 2147483647.
int Value::asInt() const {
  long long v = asInt64();
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

double Value::asDouble() const {
  switch (type_) {
    case Type::kInt:
    case Type::kBool:
    case Type::kFloat:
      return number_;
    case Type::kString:
      return parseNumber(string_);
    default:
      return 0.0;
  }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
  switch (type_) {
    case Type::kString:
      // Strings are compared as text, not parsed: "0" is false, but "0.0" and "no" are true.
      return !(string_.empty() || string_ == "0" || string_ == "false");
    case Type::kInt:
    case Type::kBool:
    case Type::kFloat:
      // Tests number_ because integer_ is truncated: 0.5 is true although asInt() gives 0.
      return number_ != 0.0;
    default:
      return false;
  }
}

std::string Value::asString() const {
  switch (type_) {
    case Type::kString:
      return string_;
    case Type::kInt:
      return std::to_string(integer_);
    case Type::kBool:
      return integer_ ? "true" : "false";
    case Type::kFloat: {
      std::ostringstream out;
      // Seven digits hide the noise of a float widened to double: 0.1f prints as 0.1.
      out.precision(7);
      out << number_;
      return out.str();
    }
    default:
      return "";
  }
}

const ValueMap& Value::asValueMap() const { return type_ == Type::kMap ? map_ : kEmptyMap; }
const ValueVector& Value::asValueVector() const { return type_ == Type::kVector ? vector_ : kEmptyVector; }

// A value of another type is replaced by an empty map and its old content is lost. This lets
// callers build nested data by writing straight into a null value.
ValueMap& Value::asValueMap() {
  if (type_ != Type::kMap) {
    *this = Value(ValueMap{});
  }
  return map_;
}

ValueVector& Value::asValueVector() {
  if (type_ != Type::kVector) {
    *this = Value(ValueVector{});
  }
  return vector_;
}

bool Value::operator==(const Value& other) const {
  // Types must match before contents count, so an int 1 and a float 1.0 are unequal.
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::kNone:
      return true;
    case Type::kString:
      return string_ == other.string_;
    case Type::kMap:
      return map_ == other.map_;
    case Type::kVector:
      return vector_ == other.vector_;
    case Type::kInt:
    case Type::kBool:
      return integer_ == other.integer_;
    case Type::kFloat:
      return number_ == other.number_;
  }
  return false;
}

// The result refers into the map or to Value::Null, so it must not outlive the map or the erasure
// of that entry.
const Value& valueAt(const ValueMap& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? Value::Null : it->second;
}

}  // namespace engine
