/*
 * Carries host-method calls from C++ to static methods of the Android activity. install() keeps
 * the VM and a global reference to the activity class, then puts one entry per host method into
 * the method table; each entry leads to call(). That checks the arguments against the signature,
 * opens a local reference frame and lets invoke() look up the method, convert the arguments, call
 * it and convert the result. Java exceptions are cleared along the way, because hardly any JNI
 * function may be called while one is pending.
 */
#include "JniHost.h"

#include <string>
#include <vector>

#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"
#include "Native/HostSignature.h"
#include "Utf16Text.h"
#include "base/Log.h"

namespace NativeExt {
namespace {
JavaVM* javaVm = nullptr;
jclass activityClass = nullptr;  // a global reference, held for the life of the process

// Asks the VM for the calling thread's environment on each use, since a JNIEnv is valid only on
// its own thread. GetEnv does not attach a thread, so a foreign one gets null.
JNIEnv* currentEnv() {
  if (!javaVm) return nullptr;
  void* env = nullptr;
  if (javaVm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
    // Host methods are called on the engine's thread, which the activity attached.
    engine::log("JniHost: host method called on a thread without a Java environment; ignored");
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

// True when an exception was pending, which tells the caller that the result of the last call must
// not be used.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();  // to the platform log
  env->ExceptionClear();
  return true;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
  std::u16string utf16;
  if (!Utf16Text::fromUtf8(utf8, utf16)) return nullptr;  // the table lets only UTF-8 through
  // The length counts UTF-16 units, not characters: one character above U+FFFF counts as 2.
  // NewString returns null with an exception pending when memory runs out; invoke() clears it.
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

// A null Java string becomes an empty one. The characters are converted before they are released,
// as the pointer is invalid afterwards.
std::string fromJavaString(JNIEnv* env, jstring text) {
  if (!text) return std::string();
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) return std::string();
  std::string utf8 = Utf16Text::toUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
  env->ReleaseStringChars(text, chars);
  return utf8;
}

// The arguments as JNI values; false when a Java string could not be made.
bool toJavaValues(JNIEnv* env, const HostSignature& signature, const HostArgs& args, std::vector<jvalue>& out) {
  // Types are looked up by argument position, so args must already have passed signature.accepts()
  // in call().
  out.assign(args.size(), jvalue{});
  for (size_t i = 0; i < args.size(); ++i) {
    switch (signature.arguments[i]) {
      case kHostType::kBoolean:
        out[i].z = args[i].asBoolean() ? JNI_TRUE : JNI_FALSE;
        break;
      case kHostType::kInt:
        out[i].i = args[i].asInt();
        break;
      case kHostType::kFloat:
        out[i].f = args[i].asFloat();
        break;
      case kHostType::kString:
        out[i].l = newJavaString(env, args[i].asString());
        if (!out[i].l) return false;
        break;
      // void is a result type only and cannot describe an argument.
      case kHostType::kVoid:
        return false;
    }
  }
  return true;
}

// JNI has a separate call function for each result type, and the one used must match the method's
// signature. A thrown exception is left pending here for invoke() to clear, and the value returned
// with it is dropped there.
HostValue callStatic(JNIEnv* env, jmethodID method, kHostType result, const jvalue* args) {
  switch (result) {
    case kHostType::kVoid:
      env->CallStaticVoidMethodA(activityClass, method, args);
      return HostValue();
    case kHostType::kBoolean:
      return HostValue(env->CallStaticBooleanMethodA(activityClass, method, args) == JNI_TRUE);
    case kHostType::kInt:
      return HostValue(static_cast<int32_t>(env->CallStaticIntMethodA(activityClass, method, args)));
    case kHostType::kFloat:
      return HostValue(static_cast<float>(env->CallStaticFloatMethodA(activityClass, method, args)));
    case kHostType::kString: {
      jobject text = env->CallStaticObjectMethodA(activityClass, method, args);
      // After a throw the reference is meaningless, and fromJavaString() may not use JNI string
      // functions with an exception pending.
      if (env->ExceptionCheck()) return HostValue(std::string());
      return HostValue(fromJavaString(env, static_cast<jstring>(text)));
    }
  }
  return HostValue();
}

HostValue invoke(JNIEnv* env, const HostMethodKey& key, const HostSignature& signature, const HostArgs& args) {
  jmethodID method = env->GetStaticMethodID(activityClass, key.name, key.signature);
  if (!method) {
    // Cleared without a description, so a method the activity lacks leaves no trace in the log.
    env->ExceptionClear();  // NoSuchMethodError: this activity has no such method
    return HostValue::emptyOf(signature.result);
  }
  std::vector<jvalue> values;
  if (!toJavaValues(env, signature, args, values)) {
    clearException(env);
    engine::log("JniHost: %s not called: its texts could not be handed to Java", key.name);
    return HostValue::emptyOf(signature.result);
  }
  HostValue result = callStatic(env, method, signature.result, values.empty() ? nullptr : values.data());
  if (clearException(env)) {
    engine::log("JniHost: %s threw; its exception was cleared", key.name);
    return HostValue::emptyOf(signature.result);
  }
  return result;
}
}  // namespace

bool JniHost::install(JavaVM* vm, JNIEnv* env) {
  javaVm = vm;
  jclass local = env->FindClass(kActivityClass);
  if (!local) {
    env->ExceptionClear();
    engine::log("JniHost: class %s not found; host methods do nothing", kActivityClass);
    return false;
  }
  // A second install would otherwise leak the global reference of the first.
  if (activityClass) env->DeleteGlobalRef(activityClass);
  // The reference from FindClass is local and ends with the native call that made it; later host
  // calls need a global one.
  activityClass = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  for (const HostMethodKey& key : HostMethods::all()) {
    // The key is captured by value because the entry outlives this loop.
    HostMethodTable::getInstance().add(key, [key](const HostArgs& args) { return call(key, args); });
  }
  return true;
}

HostValue JniHost::call(const HostMethodKey& key, const HostArgs& args) {
  HostSignature signature;
  if (!HostSignature::parse(key.signature, signature) || !signature.accepts(args)) {
    engine::log("JniHost: %s%s not called: arguments do not fit the signature", key.name, key.signature);
    return HostValue();
  }
  JNIEnv* env = currentEnv();
  if (!env || !activityClass) return HostValue::emptyOf(signature.result);
  if (clearException(env)) engine::log("JniHost: cleared a Java exception left pending before %s", key.name);
  // Every local reference made for this call goes with the frame.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != JNI_OK) {
    // No frame was pushed, so this path must not pop one. The capacity asked for is one reference
    // per argument and 4 more: a call with two arguments asks for 6.
    env->ExceptionClear();
    engine::log("JniHost: %s not called: out of local references", key.name);
    return HostValue::emptyOf(signature.result);
  }
  HostValue result = invoke(env, key, signature, args);
  // The result is already a C++ value, so no Java reference has to survive the frame.
  env->PopLocalFrame(nullptr);
  return result;
}

}  // namespace NativeExt
