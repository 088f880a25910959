// The library's entry points for the activity: loading, and the three answers of the shell.
// The activity calls the answers on the engine's thread.
#include <jni.h>

#include "JniHost.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/ShareNativeBridge.h"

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

}  // extern "C"
