/*
 * Gathers the keys declared in HostMethods into one list that a backend can loop over to register
 * its functions. The list is built on the first call, and later calls hand out the same vector.
 */
#include "Native/HostMethods.h"

namespace NativeExt {

const std::vector<HostMethodKey>& HostMethods::all() {
  // Kept by hand: a key added to the header must be added here too, or a backend that registers
  // from this list leaves it out and calls to it quietly give the empty value.
  static const std::vector<HostMethodKey> keys = {
      kLaunchBrowser,
      kInitTextField,
      kSetTextFieldVisible,
      kSetTextFieldString,
      kGetTextFieldString,
      kDeleteKeyboard,
      kIsInstalledApp,
      kCanSatisfyIconAdOSVersion,
      kSendScreen,
      kSendEvent,
      kShowMsg,
      kShowMsgReview,
      kGetVerString,
      kRestartApp,
      kReloadIntent,
      kShowAdstirVideo,
      kOnInitNotification,
      kOnRegisterNotificationOnce,
      kOnCancelAll,
      kOnShareTwitter,
      kOnShareFacebook,
      kOnSaveImageToPhotos,
      kAmoadRegisterInlineAd,
      kAmoadShow,
      kAmoadRegisterInterstitialAd,
      kAmoadShowInterstitialAd,
      kImobileRegisterSpotFullScreen,
      kImobileShowFullScreen,
      kImobileRegisterSpotInline,
      kImobileShowIcon,
      kImobileSetVisibility,
      kImobileStartAll,
      kImobileStopAll,
      kImobileGetDisplayWidth,
      kImobileGetDisplayHeight,
      kFoxSendConversion,
      kFoxSendConversionWithBuid,
      kFoxSendStartSession,
      kFoxSendLtv,
      kFoxSendLtvWithBuid,
      kFoxAddParameter,
      kFoxSendEvent,
      kFoxSendEventWithBuid,
      kFoxSendUserInfo,
      kFoxNotifyManager,
      kFoxUpdateFrom2_10_4g,
  };
  return keys;
}

}  // namespace NativeExt
