#pragma once
#include <functional>

#include "Native/PermanentCallback.h"

namespace NativeExt {

// The rewarded video, shown by the activity; its progress comes back as codes through cbAd.
class AdNativeBridge {
 public:
  using Callback = std::function<void(int code)>;

  // The codes the shell reports.
  enum kVideoCode {
    kVideoOnLoad = 100,
    kVideoOnFailed = 101,
    kVideoOnStart = 102,
    kVideoOnStartFailed = 103,
    kVideoOnFinished = 104,
    kVideoOnReward = 105,
    kVideoOnRewardCanceled = 106,
  };
  // The custom event that a code becomes ("adstirVideoOnLoad" ...), nullptr for another code.
  static const char* videoEventName(int code);

  // The shell prepares and reloads the video itself.
  static void initAdstirVideo() {}
  static void loadAdstirVideo() {}
  static void showAdstirVideo();
  // Stored for the life of the process; every code the shell reports runs it.
  static void setAdCallBack(Callback callback);
  static void cbAd(int code);

 private:
  static PermanentCallback& _adCB();
};

}  // namespace NativeExt
