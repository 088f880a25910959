/*
 * Names the host's methods as compile-time pairs of Java name and JNI signature, shared by the
 * callers that pass them to callHost and the backends that register functions under them. Both
 * halves form the lookup key in HostMethodTable, so changing a character in either makes it a
 * different method. The signature also fixes the count, order and kinds of the arguments and the
 * kind of the result.
 */
#pragma once
#include <vector>

#include "Native/HostMethodKey.h"

namespace NativeExt {

// Every static method of the activity class "jp/co/tessaron/tavisu/AppActivity" that the
// bridges and kit facades call. Backends register implementations under these keys.
struct HostMethods {
  // CommonNativeBridge
  static constexpr HostMethodKey kLaunchBrowser{"onLaunchBrowser", "(Ljava/lang/String;)V"};
  // Four floats and a text. CommonNativeBridge passes its float parameters as they are; an int
  // such as 0 in one of the first four places would be refused as another kind.
  static constexpr HostMethodKey kInitTextField{"initTextField", "(FFFFLjava/lang/String;)V"};
  static constexpr HostMethodKey kSetTextFieldVisible{"setTextFieldVisible", "(Z)V"};
  static constexpr HostMethodKey kSetTextFieldString{"setTextFieldString", "(Ljava/lang/String;)V"};
  // Empty parentheses mean no arguments, so callHost's default empty list fits. What follows them
  // is the result kind: the field's content comes back as the value of the call itself, not
  // through a callback.
  static constexpr HostMethodKey kGetTextFieldString{"getTextFieldString", "()Ljava/lang/String;"};
  static constexpr HostMethodKey kDeleteKeyboard{"deleteKeyboard", "()V"};
  static constexpr HostMethodKey kIsInstalledApp{"isInstalledApp", "(Ljava/lang/String;)Z"};
  static constexpr HostMethodKey kCanSatisfyIconAdOSVersion{"canSatisfyIconAdOSVersion", "()Z"};
  static constexpr HostMethodKey kSendScreen{"sendScreen", "(Ljava/lang/String;)V"};
  static constexpr HostMethodKey kSendEvent{"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
  static constexpr HostMethodKey kShowMsg{"showMsg", "(Ljava/lang/String;)V"};
  // Title, text, then the three button labels. All five must be passed, even when the third button
  // is not wanted.
  static constexpr HostMethodKey kShowMsgReview{
      "showMsgReview", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
  static constexpr HostMethodKey kGetVerString{"getVerString", "()Ljava/lang/String;"};
  static constexpr HostMethodKey kRestartApp{"restartApp", "()V"};
  static constexpr HostMethodKey kReloadIntent{"reloadIntent", "()V"};

  // AdNativeBridge
  static constexpr HostMethodKey kShowAdstirVideo{"showAdstirVideo", "()V"};

  // NotificationNativeBridge
  static constexpr HostMethodKey kOnInitNotification{"onInitNotification", "()V"};
  // Seconds, text and id, in the order registerNotificationOnce passes them. The delay is a float,
  // so one minute has to go in as 60.0f, not 60.
  static constexpr HostMethodKey kOnRegisterNotificationOnce{"onRegisterNotificationOnce", "(FLjava/lang/String;I)V"};
  // Takes an int although the caller cancels everything: cancelAll passes 0 to fit the signature,
  // and an empty argument list would be refused.
  static constexpr HostMethodKey kOnCancelAll{"onCancelAll", "(I)V"};

  // ShareNativeBridge
  static constexpr HostMethodKey kOnShareTwitter{"onShareTwitter", "(Ljava/lang/String;Ljava/lang/String;)V"};
  static constexpr HostMethodKey kOnShareFacebook{"onShareFacebook", "(Ljava/lang/String;Ljava/lang/String;)V"};
  static constexpr HostMethodKey kOnSaveImageToPhotos{"onSaveImageToPhotos", "(Ljava/lang/String;)V"};

  // AMoAdModule
  static constexpr HostMethodKey kAmoadRegisterInlineAd{"amoadRegisterInlineAd", "(Ljava/lang/String;IIIIII)V"};
  static constexpr HostMethodKey kAmoadShow{"amoadShow", "(Ljava/lang/String;)V"};
  static constexpr HostMethodKey kAmoadRegisterInterstitialAd{"amoadRegisterInterstitialAd", "(Ljava/lang/String;)V"};
  static constexpr HostMethodKey kAmoadShowInterstitialAd{"amoadShowInterstitialAd", "(Ljava/lang/String;)V"};

  // IMobileModule
  static constexpr HostMethodKey kImobileRegisterSpotFullScreen{
      "imobileRegisterSpotFullScreen", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
  // Shares the Java name "imobileShow" with kImobileShowIcon. The signatures keep the two apart:
  // this one takes a single text and gives no result, the other returns an int.
  static constexpr HostMethodKey kImobileShowFullScreen{"imobileShow", "(Ljava/lang/String;)V"};
  static constexpr HostMethodKey kImobileRegisterSpotInline{
      "imobileRegisterSpotInline", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
  // Spot, ad type, x, y, then the eleven icon parameters in their field order.
  static constexpr HostMethodKey kImobileShowIcon{
      "imobileShow", "(Ljava/lang/String;IFFIIIZILjava/lang/String;IZLjava/lang/String;II)I"};
  static constexpr HostMethodKey kImobileSetVisibility{"imobileSetVisibility", "(IZ)V"};
  static constexpr HostMethodKey kImobileStartAll{"imobileStartAll", "()V"};
  static constexpr HostMethodKey kImobileStopAll{"imobileStopAll", "()V"};
  static constexpr HostMethodKey kImobileGetDisplayWidth{"imobileGetDisplayWidth", "()I"};
  static constexpr HostMethodKey kImobileGetDisplayHeight{"imobileGetDisplayHeight", "()I"};

  // FoxPlugin
  static constexpr HostMethodKey kFoxSendConversion{"foxSendConversion", "(Ljava/lang/String;)V"};
  // Same Java name as kFoxSendConversion with a second text. The table treats them as two entries,
  // so registering one does not serve calls to the other.
  static constexpr HostMethodKey kFoxSendConversionWithBuid{"foxSendConversion",
                                                            "(Ljava/lang/String;Ljava/lang/String;)V"};
  static constexpr HostMethodKey kFoxSendStartSession{"foxSendStartSession", "()V"};
  static constexpr HostMethodKey kFoxSendLtv{"foxSendLtv", "(I)V"};
  static constexpr HostMethodKey kFoxSendLtvWithBuid{"foxSendLtv", "(ILjava/lang/String;)V"};
  static constexpr HostMethodKey kFoxAddParameter{"foxAddParameter", "(Ljava/lang/String;Ljava/lang/String;)V"};
  static constexpr HostMethodKey kFoxSendEvent{"foxSendEvent", "(Ljava/lang/String;I)V"};
  // The added text goes last, after the int; placed before it, the arguments would fail the kind
  // check and nothing would be sent.
  static constexpr HostMethodKey kFoxSendEventWithBuid{"foxSendEvent", "(Ljava/lang/String;ILjava/lang/String;)V"};
  static constexpr HostMethodKey kFoxSendUserInfo{"foxSendUserInfo", "(Ljava/lang/String;Ljava/lang/String;)V"};
  static constexpr HostMethodKey kFoxNotifyManager{"foxNotifyManager", "(Ljava/lang/String;)V"};
  static constexpr HostMethodKey kFoxUpdateFrom2_10_4g{"foxUpdateFrom2_10_4g", "()V"};

  // All of the above, for backends that register every method the same way.
  static const std::vector<HostMethodKey>& all();
};

}  // namespace NativeExt
