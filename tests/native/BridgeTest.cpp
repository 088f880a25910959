#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FakeHost.h"
#include "Native/AMoAdModule.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/FoxPlugin.h"
#include "Native/HostMethods.h"
#include "Native/IMobileModule.h"
#include "Native/NotificationNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "TestSupport.h"

using namespace NativeExt;
using native_test::FakeHost;

namespace {

struct OperationCase {
  const char* label;
  std::function<void()> run;
  HostMethodKey key;
  HostArgs args;
};

std::vector<OperationCase> operationCases() {
  IMobileIconParams icon;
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

TEST(BridgeOperations, EachCallsItsHostMethodWithItsArguments) {
  for (const OperationCase& c : operationCases()) {
    SCOPED_TRACE(c.label);
    FakeHost host;
    c.run();
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].name, c.key.name);
    EXPECT_EQ(host.calls()[0].signature, c.key.signature);
    EXPECT_EQ(host.calls()[0].args, c.args);
  }
}

TEST(BridgeOperations, ShowReviewSendsAnEmptyTextForAnAbsentNever) {
  FakeHost host;
  CommonNativeBridge::showReview([](int) {}, "レビュー", "お願い", "あとで", "する");
  ASSERT_EQ(host.calls().size(), 1u);
  EXPECT_EQ(host.calls()[0].args, (HostArgs{"レビュー", "お願い", "あとで", "する", ""}));
}

TEST(BridgeOperations, SendEventPassesOnlyItsThreeTexts) {
  FakeHost host;
  CommonNativeBridge::sendEvent("Gacha3", "12", "", 1);
  ASSERT_EQ(host.calls().size(), 1u);
  EXPECT_EQ(host.calls()[0].args, (HostArgs{"Gacha3", "12", ""}));
}

TEST(BridgeResults, MissingHostMethodsGiveEmptyResults) {
  FakeHost host;
  host.setResult(HostMethods::kGetTextFieldString, "left over");
  host.setResult(HostMethods::kIsInstalledApp, true);
  host.setResult(HostMethods::kImobileShowIcon, 5);
  host.remove(HostMethods::kGetTextFieldString);
  host.remove(HostMethods::kIsInstalledApp);
  host.remove(HostMethods::kImobileShowIcon);
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "");
  EXPECT_FALSE(CommonNativeBridge::isInstalledApp("jp.example.app"));
  EXPECT_EQ(IMobileModule::show("618343", 0, 0, 0, IMobileIconParams()), 0);
  EXPECT_TRUE(host.calls().empty());
}

TEST(BridgeResults, HostResultsReachTheCaller) {
  FakeHost host;
  host.setResult(HostMethods::kGetTextFieldString, "入力😀");
  host.setResult(HostMethods::kGetVerString, "1.4.2");
  host.setResult(HostMethods::kCanSatisfyIconAdOSVersion, true);
  host.setResult(HostMethods::kImobileShowIcon, 9);
  host.setResult(HostMethods::kImobileGetDisplayWidth, 1080);
  host.setResult(HostMethods::kImobileGetDisplayHeight, 1920);
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "入力😀");
  EXPECT_EQ(CommonNativeBridge::getAppVersion(), "1.4.2");
  EXPECT_TRUE(CommonNativeBridge::canSatisfyIconAdOSVersion());
  EXPECT_EQ(IMobileModule::show("618343", 0, 0, 0, IMobileIconParams()), 9);
  EXPECT_EQ(IMobileModule::getDisplaySize(), engine::Size(1080, 1920));
}

// The stored callbacks as the shell's answers reach them.
class BridgeCallbacks : public ::testing::Test {
 protected:
  FakeHost host;
  std::vector<int> received;
  std::function<void(int)> record(int offset = 0) {
    return [this, offset](int code) { received.push_back(offset + code); };
  }
};

TEST_F(BridgeCallbacks, TwoAnswersForOneDialogReachTheGameOnce) {
  CommonNativeBridge::showReview(record(), "T", "X", "later", "review", std::string("never"));
  CommonNativeBridge::cbReview(1);
  CommonNativeBridge::cbReview(2);
  EXPECT_EQ(received, std::vector<int>{1});
}

TEST_F(BridgeCallbacks, ASecondDialogReplacesTheStoredCallback) {
  CommonNativeBridge::showReview(record(100), "T", "X", "later", "review");
  CommonNativeBridge::showMsgBox(record(200), "error");
  CommonNativeBridge::cbReview(0);
  CommonNativeBridge::cbReview(1);
  EXPECT_EQ(received, std::vector<int>{200});
}

TEST_F(BridgeCallbacks, ACallbackThatOpensTheNextDialogKeepsItsCallback) {
  CommonNativeBridge::showMsgBox(
      [this](int code) {
        received.push_back(code);
        CommonNativeBridge::showMsgBox(record(10), "retry?");
      },
      "error");
  CommonNativeBridge::cbReview(0);
  CommonNativeBridge::cbReview(0);
  EXPECT_EQ(received, (std::vector<int>{0, 10}));
}

TEST_F(BridgeCallbacks, ShareCompletionRunsOnce) {
  ShareNativeBridge::setCallFunc(record());
  ShareNativeBridge::cbReview(0);
  ShareNativeBridge::cbReview(1);
  EXPECT_EQ(received, std::vector<int>{0});
}

TEST_F(BridgeCallbacks, TheVideoCallbackRunsForEveryCode) {
  AdNativeBridge::setAdCallBack(record());
  for (int code : {100, 102, 105, 104, 999}) AdNativeBridge::cbAd(code);
  EXPECT_EQ(received, (std::vector<int>{100, 102, 105, 104, 999}));
}

TEST_F(BridgeCallbacks, CodesWithNoCallbackStoredAreLoggedAndIgnored) {
  testing_support::LogCapture log;
  CommonNativeBridge::cbReview(1);
  ShareNativeBridge::cbReview(1);
  AdNativeBridge::cbAd(100);
  EXPECT_TRUE(log.contains("CommonNativeBridge::cbReview: code 1 arrived with no dialog waiting"));
  EXPECT_TRUE(log.contains("ShareNativeBridge::cbReview: code 1 arrived with no share waiting"));
  EXPECT_TRUE(log.contains("AdNativeBridge::cbAd: code 100 arrived before a callback was set"));
}

TEST(VideoEvents, EachCodeNamesItsEvent) {
  const std::vector<std::pair<int, const char*>> cases = {
      {100, "adstirVideoOnLoad"},     {101, "adstirVideoOnFailed"},   {102, "adstirVideoOnStart"},
      {103, "adstirVideoOnStartFailed"}, {104, "adstirVideoOnFinished"}, {105, "adstirVideoOnReward"},
      {106, "adstirVideoOnRewardCanceled"}};
  for (const auto& [code, name] : cases) {
    ASSERT_NE(AdNativeBridge::videoEventName(code), nullptr) << code;
    EXPECT_STREQ(AdNativeBridge::videoEventName(code), name);
  }
  for (int code : {0, 99, 107, -100}) EXPECT_EQ(AdNativeBridge::videoEventName(code), nullptr) << code;
}

}  // namespace
