/*
 * Builds the table of expected host calls that BridgeTest.cpp walks through. A row pairs a lambda,
 * which makes one call into a bridge or ad/tracking module, with the HostMethods key and the
 * argument list that call must hand to the host. Building the table calls no bridge: the lambdas
 * run when the test invokes run, after it has created a FakeHost to record the call. The expected
 * arguments are spelled out apart from the call, so a swapped, dropped or added argument shows up
 * as a mismatch.
 */
#include "BridgeOperationCases.h"

#include "Native/AMoAdModule.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/FoxPlugin.h"
#include "Native/HostMethods.h"
#include "Native/IMobileModule.h"
#include "Native/NotificationNativeBridge.h"
#include "Native/ShareNativeBridge.h"

using namespace NativeExt;

namespace native_test {

// A new row must make exactly one host call, because the test asserts a call count of 1 before it
// compares anything. An operation that reaches the host twice, or not at all, needs a test of its
// own. Row order carries no meaning for the recorded calls, since each row gets a new FakeHost.
// The label serves only to name the row in failure output, so keep it distinct where overloads
// share a name, as with "F.O.X sendLtv" and "F.O.X sendLtv with buid".
std::vector<OperationCase> operationCases() {
  // Left at its defaults, which pins them: the "i-mobile show icon" row expects the spot, 0, 12.5f
  // and 300.0f from the call, then eleven values (1, -1, -1, true and so on to the last -1) that
  // come from this object. Changing a default in IMobileIconParams therefore fails that row. The
  // lambda captures it by value because the rows outlive this function; a reference would dangle
  // by the time run is called.
  IMobileIconParams icon;
  // The last member of a row lists what the host sees, which can differ from what the caller
  // passed. The callbacks given to showMsgBox and showReview stay on the native side and do not
  // appear, while cancelAll takes nothing yet must send a 0. An empty {} demands a call without
  // arguments. Overloads are told apart by key: IMobileModule::show with one argument must reach
  // kImobileShowFullScreen and with five kImobileShowIcon, and the FoxPlugin calls with a buid
  // have keys separate from those without.
  return {
      {"launchBrowser", [] { CommonNativeBridge::launchBrowser("https://a.example/"); }, HostMethods::kLaunchBrowser,
       {"https://a.example/"}},
      {"initTextField", [] { CommonNativeBridge::initTextField(20, 80, 200, 150, "ヒント"); },
       HostMethods::kInitTextField, {20.0f, 80.0f, 200.0f, 150.0f, "ヒント"}},
      {"setTextFieldVisible", [] { CommonNativeBridge::setTextFieldVisible(true); },
       HostMethods::kSetTextFieldVisible, {true}},
      {"setTextFieldString", [] { CommonNativeBridge::setTextFieldString("本文"); }, HostMethods::kSetTextFieldString,
       {"本文"}},
      {"getTextFieldString", [] { CommonNativeBridge::getTextFieldString(); }, HostMethods::kGetTextFieldString, {}},
      {"deleteKeyboard", [] { CommonNativeBridge::deleteKeyboard(); }, HostMethods::kDeleteKeyboard, {}},
      {"isInstalledApp", [] { CommonNativeBridge::isInstalledApp("jp.example.app"); }, HostMethods::kIsInstalledApp,
       {"jp.example.app"}},
      {"canSatisfyIconAdOSVersion", [] { CommonNativeBridge::canSatisfyIconAdOSVersion(); },
       HostMethods::kCanSatisfyIconAdOSVersion, {}},
      {"sendScreen", [] { CommonNativeBridge::sendScreen("title"); }, HostMethods::kSendScreen, {"title"}},
      {"showMsgBox", [] { CommonNativeBridge::showMsgBox([](int) {}, "通信エラー"); }, HostMethods::kShowMsg,
       {"通信エラー"}},
      {"showReview with never",
       [] { CommonNativeBridge::showReview([](int) {}, "T", "X", "later", "review", std::string("never")); },
       HostMethods::kShowMsgReview, {"T", "X", "later", "review", "never"}},
      {"getAppVersion", [] { CommonNativeBridge::getAppVersion(); }, HostMethods::kGetVerString, {}},
      {"restartApp", [] { CommonNativeBridge::restartApp(); }, HostMethods::kRestartApp, {}},
      {"reloadIntent", [] { CommonNativeBridge::reloadIntent(); }, HostMethods::kReloadIntent, {}},
      {"showAdstirVideo", [] { AdNativeBridge::showAdstirVideo(); }, HostMethods::kShowAdstirVideo, {}},
      {"initNotification", [] { NotificationNativeBridge::initNotification(); }, HostMethods::kOnInitNotification,
       {}},
      {"registerNotificationOnce", [] { NotificationNativeBridge::registerNotificationOnce(90.5f, "来てね", 3); },
       HostMethods::kOnRegisterNotificationOnce, {90.5f, "来てね", 3}},
      {"cancelAll", [] { NotificationNativeBridge::cancelAll(); }, HostMethods::kOnCancelAll, {0}},
      {"shareTwitter", [] { ShareNativeBridge::shareTwitter("t", "/w/screenshot.png"); }, HostMethods::kOnShareTwitter,
       {"t", "/w/screenshot.png"}},
      {"shareFacebook", [] { ShareNativeBridge::shareFacebook("f", "/w/s.png"); }, HostMethods::kOnShareFacebook,
       {"f", "/w/s.png"}},
      {"saveImageToPhotos", [] { ShareNativeBridge::saveImageToPhotos("/w/s.png"); },
       HostMethods::kOnSaveImageToPhotos, {"/w/s.png"}},
      {"AMoAd registerInlineAd", [] { AMoAdModule::registerInlineAd("slot", 0, 2, 3, 0, 0, 0); },
       HostMethods::kAmoadRegisterInlineAd, {"slot", 0, 2, 3, 0, 0, 0}},
      {"AMoAd show", [] { AMoAdModule::show("slot"); }, HostMethods::kAmoadShow, {"slot"}},
      {"AMoAd registerInterstitialAd", [] { AMoAdModule::registerInterstitialAd("slot"); },
       HostMethods::kAmoadRegisterInterstitialAd, {"slot"}},
      {"AMoAd showInterstitialAd", [] { AMoAdModule::showInterstitialAd("slot"); },
       HostMethods::kAmoadShowInterstitialAd, {"slot"}},
      {"i-mobile registerSpotFullScreen", [] { IMobileModule::registerSpotFullScreen("31245", "204815", "618342"); },
       HostMethods::kImobileRegisterSpotFullScreen, {"31245", "204815", "618342"}},
      {"i-mobile show full screen", [] { IMobileModule::show("618342"); }, HostMethods::kImobileShowFullScreen,
       {"618342"}},
      {"i-mobile registerSpotInline", [] { IMobileModule::registerSpotInline("31245", "204815", "618343"); },
       HostMethods::kImobileRegisterSpotInline, {"31245", "204815", "618343"}},
      {"i-mobile show icon", [icon] { IMobileModule::show("618343", 0, 12.5f, 300.0f, icon); },
       HostMethods::kImobileShowIcon,
       {"618343", 0, 12.5f, 300.0f, 1, -1, -1, true, -1, "#FFFFFF", -1, false, "#000000", -1, -1}},
      {"i-mobile setVisibility", [] { IMobileModule::setVisibility(4, false); }, HostMethods::kImobileSetVisibility,
       {4, false}},
      {"i-mobile startAll", [] { IMobileModule::startAll(); }, HostMethods::kImobileStartAll, {}},
      {"i-mobile stopAll", [] { IMobileModule::stopAll(); }, HostMethods::kImobileStopAll, {}},
      {"F.O.X sendConversion", [] { FoxPlugin::sendConversion("https://c.example/"); },
       HostMethods::kFoxSendConversion, {"https://c.example/"}},
      {"F.O.X sendConversion with buid", [] { FoxPlugin::sendConversion("https://c.example/", "u1"); },
       HostMethods::kFoxSendConversionWithBuid, {"https://c.example/", "u1"}},
      {"F.O.X sendStartSession", [] { FoxPlugin::sendStartSession(); }, HostMethods::kFoxSendStartSession, {}},
      {"F.O.X sendLtv", [] { FoxPlugin::sendLtv(7); }, HostMethods::kFoxSendLtv, {7}},
      {"F.O.X sendLtv with buid", [] { FoxPlugin::sendLtv(7, "u1"); }, HostMethods::kFoxSendLtvWithBuid, {7, "u1"}},
      {"F.O.X addParameter", [] { FoxPlugin::addParameter("k", "v"); }, HostMethods::kFoxAddParameter, {"k", "v"}},
      {"F.O.X sendEvent", [] { FoxPlugin::sendEvent("clear", 2); }, HostMethods::kFoxSendEvent, {"clear", 2}},
      {"F.O.X sendEvent with buid", [] { FoxPlugin::sendEvent("clear", 2, "u1"); },
       HostMethods::kFoxSendEventWithBuid, {"clear", 2, "u1"}},
      {"F.O.X sendUserInfo", [] { FoxPlugin::sendUserInfo("u1", "{}"); }, HostMethods::kFoxSendUserInfo,
       {"u1", "{}"}},
      {"F.O.X notifyManager", [] { FoxPlugin::notifyManager("s1"); }, HostMethods::kFoxNotifyManager, {"s1"}},
      {"F.O.X updateFrom2_10_4g", [] { FoxPlugin::updateFrom2_10_4g(); }, HostMethods::kFoxUpdateFrom2_10_4g, {}},
  };
}

}  // namespace native_test
