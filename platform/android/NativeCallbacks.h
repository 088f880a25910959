#pragma once
#include <functional>

namespace NativeExt {

// The phone's back key, reported by the activity (Java_..._AppActivity_onBackKey) on the game's
// thread. The app's launch installs the handler: the same back-key path as the desktop's Esc
// (BackKey::press on the game's touch input). Without a handler the key is logged and ignored.
void setBackKeyHandler(std::function<void()> handler);
void onBackKey();

}  // namespace NativeExt
