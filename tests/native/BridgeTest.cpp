/*
 * Checks the bridges from both sides against a fake host: which host method and arguments a call
 * sends out, what a host result becomes for the caller, and what the stored callbacks do with
 * codes that come back. Outgoing tests create a FakeHost, make the call and then read the calls it
 * recorded. Callback tests feed codes straight into cbReview and cbAd, the way the shell's answers
 * arrive, and collect them in a vector, so one comparison covers both their number and their
 * order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BridgeOperationCases.h"
#include "FakeHost.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/HostMethods.h"
#include "Native/IMobileModule.h"
#include "Native/ShareNativeBridge.h"
#include "TestSupport.h"

using namespace NativeExt;
using native_test::FakeHost;
using native_test::OperationCase;
using native_test::operationCases;

namespace {

TEST(BridgeOperations, EachCallsItsHostMethodWithItsArguments) {
  // A new FakeHost for each case starts with no recorded calls, so exactly one is expected
  // whatever ran before. The size is asserted, not just expected, because calls()[0] is read next.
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

// Leaving out the optional last label must not shorten the argument list: four texts go in and
// five come out, the fifth an empty string.
TEST(BridgeOperations, ShowReviewSendsAnEmptyTextForAnAbsentNever) {
  FakeHost host;
  CommonNativeBridge::showReview([](int) {}, "レビュー", "お願い", "あとで", "する");
  ASSERT_EQ(host.calls().size(), 1u);
  EXPECT_EQ(host.calls()[0].args, (HostArgs{"レビュー", "お願い", "あとで", "する", ""}));
}

// The fourth parameter, 1 here, is dropped on the way to the host, while the empty label still
// takes its place as the third argument.
TEST(BridgeOperations, SendEventPassesOnlyItsThreeTexts) {
  FakeHost host;
  CommonNativeBridge::sendEvent("Gacha3", "12", "", 1);
  ASSERT_EQ(host.calls().size(), 1u);
  EXPECT_EQ(host.calls()[0].args, (HostArgs{"Gacha3", "12", ""}));
}

// Results are set before the methods are removed, so a bridge that read a result without finding
// its method would return the left-over value. Each return type has its own empty value: "" for
// text, false for a flag, 0 for an icon handle.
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
  // getDisplaySize joins two host results, width and height, into one Size.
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
  // The offset tells callbacks apart in one vector: record(200) run with code 0 stores 200. The
  // lambda holds this, so it must not run after the fixture is gone.
  std::function<void(int)> record(int offset = 0) {
    return [this, offset](int code) { received.push_back(offset + code); };
  }
};

TEST_F(BridgeCallbacks, TwoAnswersForOneDialogReachTheGameOnce) {
  CommonNativeBridge::showReview(record(), "T", "X", "later", "review", std::string("never"));
  CommonNativeBridge::cbReview(1);
  // Code 1 has used up the callback, so code 2 finds none and adds no entry.
  CommonNativeBridge::cbReview(2);
  EXPECT_EQ(received, std::vector<int>{1});
}

// Reviews and message boxes share one callback slot. The message box overwrites the review's
// callback, so code 0 stores 200 + 0 and the one made with 100 does not run; code 1 then finds the
// slot empty.
TEST_F(BridgeCallbacks, ASecondDialogReplacesTheStoredCallback) {
  CommonNativeBridge::showReview(record(100), "T", "X", "later", "review");
  CommonNativeBridge::showMsgBox(record(200), "error");
  CommonNativeBridge::cbReview(0);
  CommonNativeBridge::cbReview(1);
  EXPECT_EQ(received, std::vector<int>{200});
}

// The slot has to be emptied before the callback runs. Clearing it afterwards would wipe the
// callback that the nested showMsgBox has just stored. Here the first code 0 stores 0 and the
// second reaches record(10), which stores 10.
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

// Unlike the dialog and share callbacks, this one stays stored after a code, since one video sends
// several. Even 999, far from the codes that VideoEvents checks names for, is passed on.
TEST_F(BridgeCallbacks, TheVideoCallbackRunsForEveryCode) {
  AdNativeBridge::setAdCallBack(record());
  for (int code : {100, 102, 105, 104, 999}) AdNativeBridge::cbAd(code);
  EXPECT_EQ(received, (std::vector<int>{100, 102, 105, 104, 999}));
}

// The callback slots must be empty when this starts; a callback still stored would be run instead
// of the log line being written.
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
      {100, "adstirVideoOnLoad"},          {101, "adstirVideoOnFailed"},   {102, "adstirVideoOnStart"},
      {103, "adstirVideoOnStartFailed"},   {104, "adstirVideoOnFinished"}, {105, "adstirVideoOnReward"},
      {106, "adstirVideoOnRewardCanceled"}};
  for (const auto& [code, name] : cases) {
    ASSERT_NE(AdNativeBridge::videoEventName(code), nullptr) << code;
    EXPECT_STREQ(AdNativeBridge::videoEventName(code), name);
  }
  // 99 and 107 lie just outside the named range of 100 to 106. A caller has to check for nullptr
  // before using the name as text.
  for (int code : {0, 99, 107, -100}) EXPECT_EQ(AdNativeBridge::videoEventName(code), nullptr) << code;
}

}  // namespace
