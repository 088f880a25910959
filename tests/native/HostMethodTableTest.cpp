/*
 * Checks the rules the host-method table keeps between the game and a host: a signature has to
 * parse when a method is added, and arguments and results are held against it when the method is
 * called. A mismatch is logged, and the bad data goes no further. The table is one shared
 * instance, so the fixture empties it before and after its tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FakeHost.h"
#include "Native/CommonNativeBridge.h"
#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"
#include "Native/HostSignature.h"
#include "TestSupport.h"

using namespace NativeExt;

namespace {

class HostMethodTableTest : public ::testing::Test {
 protected:
  void SetUp() override { table.clear(); }
  void TearDown() override { table.clear(); }
  HostMethodTable& table = HostMethodTable::getInstance();
  int calls = 0;
};

TEST(HostSignatureTest, ParsesTheKindsHostMethodsUse) {
  HostSignature s;
  ASSERT_TRUE(HostSignature::parse("(FLjava/lang/String;I)V", s));
  EXPECT_EQ(s.arguments, (std::vector<kHostType>{kHostType::kFloat, kHostType::kString, kHostType::kInt}));
  EXPECT_EQ(s.result, kHostType::kVoid);
  ASSERT_TRUE(HostSignature::parse("()Ljava/lang/String;", s));
  EXPECT_TRUE(s.arguments.empty());
  EXPECT_EQ(s.result, kHostType::kString);
  ASSERT_TRUE(HostSignature::parse("(IZ)Z", s));
  EXPECT_EQ(s.arguments, (std::vector<kHostType>{kHostType::kInt, kHostType::kBoolean}));
}

TEST(HostSignatureTest, RefusesWhatHostMethodsCannotTake) {
  // The list covers a missing part ("()" has no result, "(I" never closes), void as an argument,
  // the kinds J and D, arrays and other objects, a class name without its semicolon, and text
  // after the result.
  for (const char* text : {"", "V", "()", "(I", "(I)", "(V)V", "(J)V", "(D)V", "([I)V", "(Ljava/lang/Object;)V",
                           "(Ljava/lang/String)V", "()VV", "()Q"}) {
    HostSignature s;
    EXPECT_FALSE(HostSignature::parse(text, s)) << text;
  }
}

TEST(HostMethodsTest, EveryKeyParsesAndIsListedOnce) {
  std::set<std::string> seen;
  for (const HostMethodKey& key : HostMethods::all()) {
    HostSignature s;
    EXPECT_TRUE(HostSignature::parse(key.signature, s)) << key.name << key.signature;
    // Name and signature are joined for the check, so overloads may share a name but the same pair
    // may not appear twice.
    EXPECT_TRUE(seen.insert(std::string(key.name) + key.signature).second) << key.name << key.signature;
  }
}

TEST_F(HostMethodTableTest, OverloadsAreSeparateMethods) {
  table.add(HostMethods::kFoxSendLtv, [](const HostArgs&) { return HostValue(); });
  EXPECT_TRUE(table.contains(HostMethods::kFoxSendLtv));
  EXPECT_FALSE(table.contains(HostMethods::kFoxSendLtvWithBuid));
}

TEST_F(HostMethodTableTest, ArgumentsThatDoNotFitTheSignatureAreNotPassedOn) {
  testing_support::LogCapture log;
  table.add(HostMethods::kOnRegisterNotificationOnce, [this](const HostArgs&) {
    ++calls;
    return HostValue();
  });
  // The first list is one argument short, and the second has an int where the signature wants a
  // float; kinds are not converted, so neither reaches the method.
  table.call(HostMethods::kOnRegisterNotificationOnce, {1.0f, "text"});
  table.call(HostMethods::kOnRegisterNotificationOnce, {1, "text", 1});
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.contains("onRegisterNotificationOnce(FLjava/lang/String;I)V not called"));
  table.call(HostMethods::kOnRegisterNotificationOnce, {1.0f, "text", 1});
  EXPECT_EQ(calls, 1);
}

TEST_F(HostMethodTableTest, TextThatIsNotUtf8IsRefusedAndLogged) {
  testing_support::LogCapture log;
  table.add(HostMethods::kLaunchBrowser, [this](const HostArgs&) {
    ++calls;
    return HostValue();
  });
  // The byte 0xff never occurs in valid UTF-8, so the call is stopped before the method runs.
  CommonNativeBridge::launchBrowser("https://a.example/\xff");
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.contains("onLaunchBrowser not called: text argument 1 is not valid UTF-8"));
}

TEST_F(HostMethodTableTest, AResultOfTheWrongKindBecomesTheEmptyValue) {
  testing_support::LogCapture log;
  table.add(HostMethods::kGetVerString, [](const HostArgs&) { return HostValue(3); });
  EXPECT_EQ(table.call(HostMethods::kGetVerString), HostValue(""));
  EXPECT_TRUE(log.contains("getVerString()Ljava/lang/String; gave a result of another kind"));
}

TEST_F(HostMethodTableTest, UnsupportedSignaturesAreNotRegistered) {
  testing_support::LogCapture log;
  EXPECT_FALSE(table.add({"m", "(J)V"}, [](const HostArgs&) { return HostValue(); }));
  EXPECT_FALSE(table.contains({"m", "(J)V"}));
  EXPECT_TRUE(log.contains("m has an unsupported signature (J)V"));
}

TEST_F(HostMethodTableTest, AMethodMayEmptyTheTableWhileItRuns) {
  std::string kept = "state captured by the method";
  // Clearing the table removes the entry that is running, yet kept is read afterwards. The call
  // must therefore hold on to the callable until it returns, or the captured string would be gone.
  table.add(HostMethods::kGetVerString, [this, kept](const HostArgs&) {
    table.clear();
    return HostValue(kept);
  });
  EXPECT_EQ(table.call(HostMethods::kGetVerString), HostValue(kept));
  EXPECT_FALSE(table.contains(HostMethods::kGetVerString));
}

}  // namespace
