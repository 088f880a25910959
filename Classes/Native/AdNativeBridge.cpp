/*
 * Sends the request for a rewarded video to the host and carries numeric progress codes back to
 * one stored callback. Call setAdCallBack() before the first code can arrive, because cbAd() only
 * logs a code that finds no callback.
 */
#include "Native/AdNativeBridge.h"

#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"
#include "base/Log.h"

namespace NativeExt {

const char* AdNativeBridge::videoEventName(int code) {
  switch (code) {
    case kVideoOnLoad:
      return "adstirVideoOnLoad";
    case kVideoOnFailed:
      return "adstirVideoOnFailed";
    case kVideoOnStart:
      return "adstirVideoOnStart";
    case kVideoOnStartFailed:
      return "adstirVideoOnStartFailed";
    case kVideoOnFinished:
      return "adstirVideoOnFinished";
    case kVideoOnReward:
      return "adstirVideoOnReward";
    case kVideoOnRewardCanceled:
      return "adstirVideoOnRewardCanceled";
    default:
      // Check for null before using the name as text: code 107, for example, has none.
      return nullptr;
  }
}

PermanentCallback& AdNativeBridge::_adCB() {
  // The object is never deleted, so no destructor can remove it at exit.
  static PermanentCallback* holder = new PermanentCallback();  // lives for the whole process
  return *holder;
}

void AdNativeBridge::showAdstirVideo() { callHost(HostMethods::kShowAdstirVideo); }

void AdNativeBridge::setAdCallBack(Callback callback) { _adCB().set(std::move(callback)); }

void AdNativeBridge::cbAd(int code) {
  if (!_adCB().fire(code)) engine::log("AdNativeBridge::cbAd: code %d arrived before a callback was set", code);
}

}  // namespace NativeExt
