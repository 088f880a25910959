#pragma once
#include <jni.h>

#include "Native/HostMethodKey.h"
#include "Native/HostValue.h"

namespace NativeExt {

// The Android backend of the host-method table: each entry calls the static method of the same
// name and signature on the activity class.
class JniHost {
 public:
  static constexpr const char* kActivityClass = "jp/co/tessaron/tavisu/AppActivity";

  // Registers every host method of the bridges. `env` must see the activity class with the
  // application's class loader, as JNI_OnLoad's does. False (logged) when the class is missing;
  // the bridges then do nothing.
  static bool install(JavaVM* vm, JNIEnv* env);

  // Calls the activity's static method `key` on the calling thread. A method the activity does
  // not have is a silent no-op; a Java exception is logged and cleared. Either way the result
  // is then the empty value of the signature's result.
  static HostValue call(const HostMethodKey& key, const HostArgs& args);
};

}  // namespace NativeExt
