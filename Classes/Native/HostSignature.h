#pragma once
#include <string>
#include <vector>

#include "Native/HostValue.h"

namespace NativeExt {

// A JNI method signature such as "(FLjava/lang/String;I)V", limited to the kinds that host
// methods use: booleans, ints, floats and strings in, any of those or void out.
struct HostSignature {
  std::vector<kHostType> arguments;
  kHostType result = kHostType::kVoid;

  // False when `text` is not a signature of the supported kinds.
  static bool parse(const std::string& text, HostSignature& out);
  // Whether `args` has the signature's count and kinds, in order.
  bool accepts(const HostArgs& args) const;
};

}  // namespace NativeExt
