/*
 * Supplies the neutral value of each kind and reads values back without converting between kinds.
 * A mismatch gives the neutral value rather than an exception.
 */
#include "Native/HostValue.h"

namespace NativeExt {

HostValue HostValue::emptyOf(kHostType type) {
  switch (type) {
    case kHostType::kBoolean:
      return HostValue(false);
    case kHostType::kInt:
      return HostValue(int32_t{0});
    case kHostType::kFloat:
      // The suffix is needed: a plain 0.0 is a double, which fits several constructors equally
      // well and would not compile.
      return HostValue(0.0f);
    case kHostType::kString:
      return HostValue(std::string());
    case kHostType::kVoid:
      break;
  }
  return HostValue();
}

bool HostValue::asBoolean() const {
  const bool* value = std::get_if<bool>(&value_);
  return value ? *value : false;
}

int32_t HostValue::asInt() const {
  // A held float 2.0f or boolean true gives 0 here, not 2 or 1.
  const int32_t* value = std::get_if<int32_t>(&value_);
  return value ? *value : 0;
}

float HostValue::asFloat() const {
  const float* value = std::get_if<float>(&value_);
  return value ? *value : 0.0f;
}

std::string HostValue::asString() const {
  const std::string* value = std::get_if<std::string>(&value_);
  return value ? *value : std::string();
}

}  // namespace NativeExt
