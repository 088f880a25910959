#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// The dynamic value of property maps, plists and layout data.
// Conversions are lenient: a number is read from a string, a float is truncated to an int,
// and anything that does not convert reads as zero, false or empty.
class Value {
 public:
  enum class Type { kNone, kInt, kFloat, kBool, kString, kMap, kVector };

  Value() = default;
  Value(int v);
  Value(long long v);
  Value(float v);
  Value(double v);
  Value(bool v);
  Value(const char* v);
  Value(std::string v);
  Value(ValueMap v);
  Value(ValueVector v);

  Type getType() const { return type_; }
  bool isNull() const { return type_ == Type::kNone; }

  int asInt() const;
  long long asInt64() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;
  // Empty when the value is not of that type.
  const ValueMap& asValueMap() const;
  const ValueVector& asValueVector() const;
  ValueMap& asValueMap();
  ValueVector& asValueVector();

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  static const Value Null;

 private:
  Type type_ = Type::kNone;
  double number_ = 0;
  long long integer_ = 0;
  std::string string_;
  ValueMap map_;
  ValueVector vector_;
};

// A missing key reads as the null value.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace engine
