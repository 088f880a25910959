#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace NativeExt {

// What a host method takes or returns, named after the JNI signature letters V, Z, I, F and
// Ljava/lang/String;.
enum class kHostType { kVoid, kBoolean, kInt, kFloat, kString };

// One argument or result of a host method. Constructors are deliberately narrow: a double or a
// size_t does not silently become one of these kinds.
class HostValue {
 public:
  HostValue() = default;  // the result of a void method
  HostValue(bool value) : value_(value) {}
  HostValue(int32_t value) : value_(value) {}
  HostValue(float value) : value_(value) {}
  HostValue(std::string value) : value_(std::move(value)) {}
  HostValue(const char* value) : value_(std::string(value ? value : "")) {}

  // false, 0, 0.0f, "" or nothing: what a call that could not be made gives.
  static HostValue emptyOf(kHostType type);

  kHostType type() const { return static_cast<kHostType>(value_.index()); }
  // Each gives the empty value of its kind when the value holds another kind.
  bool asBoolean() const;
  int32_t asInt() const;
  float asFloat() const;
  std::string asString() const;

  bool operator==(const HostValue& other) const { return value_ == other.value_; }
  bool operator!=(const HostValue& other) const { return !(*this == other); }

 private:
  std::variant<std::monostate, bool, int32_t, float, std::string> value_;
};

using HostArgs = std::vector<HostValue>;

}  // namespace NativeExt
