// The JNI backend against a real JVM: the test activity class records every host method call
// and answers through the library's exported callbacks.
#include <gtest/gtest.h>
#include <jni.h>

#include <cmath>
#include <codecvt>
#include <locale>
#include <string>
#include <vector>

#include "BridgeOperationCases.h"
#include "JniHost.h"
#include "NativeCallbacks.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/HostMethods.h"
#include "Native/IMobileModule.h"
#include "Native/ShareNativeBridge.h"
#include "base/Log.h"

using namespace NativeExt;

namespace {

// Returns the environment of the thread that creates the JVM, or null if creation fails. The class
// path and library path come from build-time macros, and the calling thread stays attached for the
// JNI calls the tests make.
JNIEnv* startJvm() {
  std::string classPath = std::string("-Djava.class.path=") + TAVISU_JVM_TEST_CLASSES;
  std::string library = std::string("-Dtavisu.native.library=") + TAVISU_JVM_TEST_LIBRARY;
  // -Xcheck:jni turns JNI misuse, such as a call with an exception pending, into a fatal error.
  std::vector<std::string> texts = {classPath, library, "-Xcheck:jni", "-Xrs", "-Xmx64m", "-XX:+UseSerialGC"};
  std::vector<JavaVMOption> options;
  // The options point into the strings' own buffers, so texts must be complete before this loop
  // and stay unchanged until the JVM has been created.
  for (std::string& text : texts) options.push_back({text.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  void* env = nullptr;
  if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

// One JVM per process: it cannot be created twice.
JNIEnv* jvmEnv() {
  // A failed start is kept too: env stays null, and each later test of the fixture stops at the
  // assertion in SetUp.
  static JNIEnv* env = startJvm();
  return env;
}

// Characters outside the basic plane become surrogate pairs: 😀 turns into 0xD83D 0xDE00.
// from_bytes throws std::range_error on malformed input, so callers must pass valid UTF-8.
std::u16string utf16(const std::string& utf8) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // The standard library's converter, independent of the one under test.
  std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t> convert;
  return convert.from_bytes(utf8);
#pragma GCC diagnostic pop
}

// How Java's String.valueOf prints an argument.
std::u16string javaText(const HostValue& value) {
  switch (value.type()) {
    case kHostType::kBoolean:
      return value.asBoolean() ? u"true" : u"false";
    case kHostType::kInt:
      return utf16(std::to_string(value.asInt()));
    case kHostType::kFloat: {
      float f = value.asFloat();
      char text[32];
      // Java prints a whole float with one decimal, 3.0 for 3.0f, where %g alone would give 3;
      // 1.5f comes out as 1.5 on both sides. Since %g keeps six significant digits and Java uses
      // exponent form for very large or small values, the two agree just for modest arguments.
      std::snprintf(text, sizeof text, f == std::floor(f) ? "%.1f" : "%g", f);
      return utf16(text);
    }
    case kHostType::kString:
      return utf16(value.asString());
    case kHostType::kVoid:
      break;
  }
  return u"";
}

// Drives the activity class from the thread that created the JVM and reads back what it recorded.
// SetUp clears the bridges' callbacks and resets the activity, so tests don't see each other's
// state; TearDown fails a test that leaves a Java exception pending.
class JvmBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env = jvmEnv();
    ASSERT_NE(env, nullptr) << "the JVM did not start";
    activity = env->FindClass(JniHost::kActivityClass);
    ASSERT_NE(activity, nullptr) << "test activity class missing from " << TAVISU_JVM_TEST_CLASSES;
    CommonNativeBridge::showMsgBox(nullptr, "");
    ShareNativeBridge::setCallFunc(nullptr);
    AdNativeBridge::setAdCallBack(nullptr);
    // The first call initialises the class, which loads the library; its JNI_OnLoad installs
    // the JNI backend into the host-method table.
    callJava("reset");
    // Installed after the reset call, so lines logged while the library loads don't end up in
    // logged, which one test expects to be empty.
    previousSink = engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override {
    engine::setLogSink(previousSink);
    if (env) {
      EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
    }
  }

  void callJava(const char* name, int code) {
    jmethodID method = env->GetStaticMethodID(activity, name, "(I)V");
    ASSERT_NE(method, nullptr) << name;
    env->CallStaticVoidMethod(activity, method, static_cast<jint>(code));
    ASSERT_FALSE(env->ExceptionCheck()) << name;
  }
  void callJava(const char* name) {
    jmethodID method = env->GetStaticMethodID(activity, name, "()V");
    ASSERT_NE(method, nullptr) << name;
    env->CallStaticVoidMethod(activity, method);
    ASSERT_FALSE(env->ExceptionCheck()) << name;
  }

  int recordedCount() {
    jmethodID method = env->GetStaticMethodID(activity, "callCount", "()I");
    jint count = env->CallStaticIntMethod(activity, method);
    EXPECT_FALSE(env->ExceptionCheck());
    return count;
  }

  // The oldest call the activity recorded: its name, then its arguments as Java printed them.
  std::vector<std::u16string> takeCall() {
    jmethodID method = env->GetStaticMethodID(activity, "takeCall", "()[Ljava/lang/String;");
    auto call = static_cast<jobjectArray>(env->CallStaticObjectMethod(activity, method));
    std::vector<std::u16string> out;
    if (env->ExceptionCheck()) {
      ADD_FAILURE() << "takeCall threw";
      // A pending exception would make most further JNI calls illegal, so it is reported and
      // cleared here.
      env->ExceptionClear();
    }
    if (!call) return out;  // nothing recorded
    for (jsize i = 0; i < env->GetArrayLength(call); ++i) {
      auto text = static_cast<jstring>(env->GetObjectArrayElement(call, i));
      const jchar* chars = env->GetStringChars(text, nullptr);
      // The length is passed because the characters need not end in a null and may contain one, as
      // in the test with an embedded null.
      out.emplace_back(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(text));
      env->ReleaseStringChars(text, chars);
      // Local references are freed when a native method returns to Java. This thread was not
      // entered from Java, so they are released by hand.
      env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(call);
    return out;
  }

  bool loggedLine(const std::string& fragment) const {
    for (const auto& line : logged) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  JNIEnv* env = nullptr;
  jclass activity = nullptr;
  std::vector<std::string> logged;
  engine::LogSink previousSink;
};

TEST_F(JvmBridgeTest, EveryHostMethodResolvesOnTheActivity) {
  for (const HostMethodKey& key : HostMethods::all()) {
    if (!env->GetStaticMethodID(activity, key.name, key.signature)) {
      // A failed lookup leaves NoSuchMethodError pending, which has to go before the next key is
      // looked up.
      env->ExceptionClear();
      ADD_FAILURE() << key.name << key.signature << " does not resolve";
    }
  }
}

TEST_F(JvmBridgeTest, EachOperationReachesJavaWithItsArguments) {
  for (const native_test::OperationCase& c : native_test::operationCases()) {
    SCOPED_TRACE(c.label);
    callJava("reset");
    c.run();
    // The record starts with the method name, so a call with two arguments gives three entries;
    // comparing whole lists also catches a missing or extra argument.
    std::vector<std::u16string> expected = {utf16(c.key.name)};
    for (const HostValue& arg : c.args) expected.push_back(javaText(arg));
    EXPECT_EQ(takeCall(), expected);
    EXPECT_EQ(recordedCount(), 0);
  }
}

TEST_F(JvmBridgeTest, TextsReachJavaAsTheCharactersTheyWere) {
  // The length 3 keeps the null inside the third text. The record has the name and three texts, so
  // the final 1 has no entry of its own.
  CommonNativeBridge::sendEvent("日本語のカテゴリ", "😀🎮", std::string("a\0b", 3), 1);
  std::vector<std::u16string> call = takeCall();
  ASSERT_EQ(call.size(), 4u);
  EXPECT_EQ(call[1], u"日本語のカテゴリ");
  EXPECT_EQ(call[2], (std::u16string{0xD83D, 0xDE00, 0xD83C, 0xDFAE}));
  EXPECT_EQ(call[3], (std::u16string{u'a', 0, u'b'}));
}

TEST_F(JvmBridgeTest, ResultsComeBackFromJavaAsTheyWere) {
  CommonNativeBridge::setTextFieldString("入力😀 and more");
  EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "入力😀 and more");
  EXPECT_EQ(CommonNativeBridge::getAppVersion(), "2.0.1-テスト");
  EXPECT_TRUE(CommonNativeBridge::isInstalledApp("jp.example.installed"));
  EXPECT_FALSE(CommonNativeBridge::isInstalledApp("jp.example.absent"));
  EXPECT_TRUE(CommonNativeBridge::canSatisfyIconAdOSVersion());
  EXPECT_EQ(IMobileModule::show("618343", 0, 1.5f, 2.5f, IMobileIconParams()), 42);
  EXPECT_EQ(IMobileModule::getDisplaySize(), engine::Size(1080, 1920));
}

TEST_F(JvmBridgeTest, AMissingMethodIsASilentNoOp) {
  EXPECT_EQ(JniHost::call({"notOnTheActivity", "()Ljava/lang/String;"}, {}), HostValue(""));
  EXPECT_EQ(JniHost::call({"getVerString", "()I"}, {}), HostValue(0));
  EXPECT_EQ(JniHost::call({"isInstalledApp", "(I)Z"}, {HostValue(3)}), HostValue(false));
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(recordedCount(), 0);
  EXPECT_EQ(CommonNativeBridge::getAppVersion(), "2.0.1-テスト");
}

TEST_F(JvmBridgeTest, AJavaExceptionIsClearedAndLogged) {
  CommonNativeBridge::restartApp();
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(loggedLine("JniHost: restartApp threw; its exception was cleared"));
  EXPECT_EQ(CommonNativeBridge::getAppVersion(), "2.0.1-テスト");
}

TEST_F(JvmBridgeTest, TheActivitysAnswersReachTheStoredCallbacks) {
  std::vector<int> review, share, video;
  CommonNativeBridge::showReview([&](int code) { review.push_back(code); }, "T", "X", "later", "review");
  callJava("answerDialog", 1);
  // The first answer uses up the waiting dialog, so code 2 finds none and is logged without
  // reaching review. The video callback, by contrast, stays set and receives both of its codes.
  callJava("answerDialog", 2);
  ShareNativeBridge::setCallFunc([&](int code) { share.push_back(code); });
  callJava("finishShare", 0);
  AdNativeBridge::setAdCallBack([&](int code) { video.push_back(code); });
  callJava("reportVideo", 100);
  callJava("reportVideo", 105);
  EXPECT_EQ(review, std::vector<int>{1});
  EXPECT_EQ(share, std::vector<int>{0});
  EXPECT_EQ(video, (std::vector<int>{100, 105}));
  EXPECT_TRUE(loggedLine("CommonNativeBridge::cbReview: code 2 arrived with no dialog waiting"));
}

TEST_F(JvmBridgeTest, TheBackKeyReachesTheGamesHandler) {
  // A press without a handler is logged and not kept for later, so the final count is 2, not 3.
  callJava("pressBack");
  EXPECT_TRUE(loggedLine("NativeCallbacks: back key before the game installed its handler; ignored"));
  int presses = 0;
  setBackKeyHandler([&] { ++presses; });
  callJava("pressBack");
  callJava("pressBack");
  // The handler refers to the local presses, so it is removed before the test ends.
  setBackKeyHandler(nullptr);
  EXPECT_EQ(presses, 2);
}

}  // namespace
