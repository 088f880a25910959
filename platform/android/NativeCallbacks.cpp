// The library's entry points for the activity: loading, the three answers of the shell and the
// back key. The activity calls them on the engine's thread.
#include "NativeCallbacks.h"

#include <jni.h>

#include "JniHost.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "base/Log.h"

namespace NativeExt {
namespace {
std::function<void()>& backKeyHandler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void setBackKeyHandler(std::function<void()> handler) { backKeyHandler() = std::move(handler); }

void onBackKey() {
  // Held by value: the handler may replace itself (a restart installs a new one).
  std::function<void()> handler = backKeyHandler();
  if (!handler) {
    engine::log("NativeCallbacks: back key before the game installed its handler; ignored");
    return;
  }
  handler();
}
}  // namespace NativeExt

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  NativeExt::JniHost::install(vm, static_cast<JNIEnv*>(env));
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_jp_co_tessaron_tavisu_AppActivity_cbReview(JNIEnv*, jobject, jint code) {
  NativeExt::CommonNativeBridge::cbReview(code);
}

JNIEXPORT void JNICALL Java_jp_co_tessaron_tavisu_AppActivity_cbShare(JNIEnv*, jobject, jint code) {
  NativeExt::ShareNativeBridge::cbReview(code);
}

JNIEXPORT void JNICALL Java_jp_co_tessaron_tavisu_AppActivity_cbAd(JNIEnv*, jobject, jint code) {
  NativeExt::AdNativeBridge::cbAd(code);
}

JNIEXPORT void JNICALL Java_jp_co_tessaron_tavisu_AppActivity_onBackKey(JNIEnv*, jobject) { NativeExt::onBackKey(); }

}  // extern "C"
