#pragma once

namespace NativeExt {

// A host method is found by its Java method name and JNI signature together, so overloads
// ("foxSendLtv" with and without a buid) are separate methods.
struct HostMethodKey {
  const char* name;
  const char* signature;
};

}  // namespace NativeExt
