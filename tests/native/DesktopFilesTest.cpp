/*
 * Checks what the desktop host leaves outside the game: browser and notification commands handed
 * to the launcher, and share, notification and analytics files in the writable directory. Calls go
 * in through the bridges and the files are read back and parsed. The clock stands at 2024-05-01
 * 09:30:00, which makes file names and times exact, and advancing it makes notifications due.
 * Browser and analytics calls act at once, while share completions and due notifications wait for
 * a pump.
 */
#include <picojson.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "DesktopHostFixture.h"
#include "Native/CommonNativeBridge.h"
#include "Native/FoxPlugin.h"
#include "Native/NotificationNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "host/BrowserLauncher.h"

using native_test::DesktopHostTest;
using NativeExt::CommonNativeBridge;
using NativeExt::NotificationNativeBridge;
using NativeExt::ShareNativeBridge;

namespace {

using Argv = std::vector<std::string>;

// Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. After a
// failed parse the test goes on with whatever picojson left in the value.
picojson::value parse(const std::string& text) {
  picojson::value value;
  std::string error = picojson::parse(value, text);
  EXPECT_EQ(error, "") << text;
  return value;
}

// Reads one JSON object per line. A line break inside a text must be escaped in the file,
// otherwise getline would cut the record in two and the parse would fail.
std::vector<picojson::object> jsonLines(const std::string& text) {
  std::vector<picojson::object> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(parse(line).get<picojson::object>());
  return lines;
}

TEST_F(DesktopHostTest, OnlyWebAddressesOpenAndThroughAnArgumentVector) {
  // The scheme is matched without regard to case, and characters outside ASCII reach the launcher
  // unchanged. The address is one element of the argument vector, so its ? and # need no quoting.
  const std::string opened[] = {"https://tessaron.example/review", "http://a.example", "HTTPS://a.example/x?y=1#z",
                                "https://例え.jp/パス"};
  for (const std::string& url : opened) {
    launcher.started.clear();
    CommonNativeBridge::launchBrowser(url);
    EXPECT_EQ(launcher.started, (std::vector<Argv>{{"xdg-open", url}})) << url;
  }
  // Refused are an empty text, other schemes, an address without the two slashes or without a host
  // after them, one that starts with a dash, and one containing a space or a line break.
  const std::string refused[] = {"",
                                 "javascript:alert(1)",
                                 "file:///etc/passwd",
                                 "ftp://a.example/",
                                 "https://",
                                 "https:///path",
                                 "http:a.example",
                                 "-https://a.example",
                                 "https://a.example/ x",
                                 "https://a.example/\nrm",
                                 "market://details?id=x"};
  // Cleared once before the loop, so the check after it covers all the refused addresses together.
  launcher.started.clear();
  for (const std::string& url : refused) {
    CommonNativeBridge::launchBrowser(url);
    EXPECT_NE(BrowserLauncher::refusal(url), "") << url;
  }
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_TRUE(log.contains("host: browser refused \"javascript:alert(1)\": only http and https addresses open"));
  // The line break appears as ? in the log, which keeps the message on one line.
  EXPECT_TRUE(log.contains("host: browser refused \"https://a.example/?rm\""));
}

TEST_F(DesktopHostTest, SharesAreSavedWithTheirPictureThenCompleted) {
  // The zero byte in the middle matters: a copy that treated the picture as a C string would stop
  // after four of the eight bytes.
  const engine::Bytes picture = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
  ASSERT_TRUE(engine::FileUtils::getInstance().writeDataToFile(picture, dir.path() + "screenshot.png"));
  std::vector<int> completions;
  ShareNativeBridge::setCallFunc([&](int code) { completions.push_back(code); });
  ShareNativeBridge::shareTwitter("ステージ3クリア! 😀", dir.path() + "screenshot.png");
  // The completion is queued rather than run inside shareTwitter, so the game's callback is not
  // entered from within the game's own call.
  EXPECT_TRUE(completions.empty());
  pump();
  EXPECT_EQ(completions, std::vector<int>{1});
  EXPECT_EQ(readWritable("shares/20240501-093000-twitter.txt"), "ステージ3クリア! 😀");
  EXPECT_EQ(engine::FileUtils::getInstance().getDataFromFile(dir.path() + "shares/20240501-093000-twitter.png"),
            picture);

  // The first completion used up the callback, so it is set again. The clock has not moved and
  // both shares get the same time stamp; the second takes the suffix -2 instead of overwriting the
  // first.
  ShareNativeBridge::setCallFunc([&](int code) { completions.push_back(code); });
  ShareNativeBridge::shareTwitter("second", dir.path() + "screenshot.png");
  pump();
  EXPECT_EQ(readWritable("shares/20240501-093000-twitter-2.txt"), "second");
  EXPECT_EQ(readWritable("shares/20240501-093000-twitter.txt"), "ステージ3クリア! 😀");
}

// A missing picture changes the code from 1 to 0 but does not stop the text file from being
// written, even when the text is empty.
TEST_F(DesktopHostTest, AShareWhosePictureIsMissingKeepsItsText) {
  std::vector<int> completions;
  ShareNativeBridge::setCallFunc([&](int code) { completions.push_back(code); });
  ShareNativeBridge::shareFacebook("", dir.path() + "no-such.png");
  pump();
  EXPECT_EQ(completions, std::vector<int>{0});
  EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(dir.path() + "shares/20240501-093000-facebook.txt"));
  EXPECT_TRUE(log.contains("no-such.png cannot be read"));
}

TEST_F(DesktopHostTest, NotificationsAreListedAndShownWhenDue) {
  NotificationNativeBridge::initNotification();
  pump();
  EXPECT_EQ(parse(readWritable("local_notifications.json")).serialize(), "[]");
  // Id 1 is registered twice and the later call replaces the earlier one, text and delay alike.
  // Two entries remain: id 1 after 90 seconds, which is 09:31:30, and id 2 after 120.
  NotificationNativeBridge::registerNotificationOnce(120, "-n 二つ目", 2);
  NotificationNativeBridge::registerNotificationOnce(60, "ひとつ目", 1);
  NotificationNativeBridge::registerNotificationOnce(90, "ひとつ目 (更新)", 1);
  pump();  // the list is written once a frame
  picojson::array list = parse(readWritable("local_notifications.json")).get<picojson::array>();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].get("id").get<int64_t>(), 1);
  EXPECT_EQ(list[0].get("text").get<std::string>(), "ひとつ目 (更新)");
  EXPECT_EQ(list[0].get("due").get<std::string>(), "2024-05-01 09:31:30");
  EXPECT_EQ(list[1].get("id").get<int64_t>(), 2);

  // 89 seconds is one short of id 1. One more reaches 90 and starts it, and another 30 reach the
  // 120 of id 2. Each entry leaves the list once it has been shown.
  engine::Clock::advance(89);
  pump();
  EXPECT_TRUE(launcher.started.empty());
  engine::Clock::advance(1);
  pump();
  // The -- ends the options for notify-send, so that a text such as the second one, which begins
  // with -n, is read as the message and not as a switch.
  EXPECT_EQ(launcher.started,
            (std::vector<Argv>{{"notify-send", "--app-name=tavisu", "--", "tavisu", "ひとつ目 (更新)"}}));
  EXPECT_EQ(parse(readWritable("local_notifications.json")).get<picojson::array>().size(), 1u);
  engine::Clock::advance(30);
  pump();
  ASSERT_EQ(launcher.started.size(), 2u);
  EXPECT_EQ(launcher.started[1].back(), "-n 二つ目");
  EXPECT_EQ(parse(readWritable("local_notifications.json")).serialize(), "[]");
}

TEST_F(DesktopHostTest, CancelAllCancelsEveryNotification) {
  NotificationNativeBridge::registerNotificationOnce(10, "a", 1);
  NotificationNativeBridge::registerNotificationOnce(20, "b", 2);
  pump();
  NotificationNativeBridge::cancelAll();
  pump();
  EXPECT_EQ(parse(readWritable("local_notifications.json")).serialize(), "[]");
  // 60 seconds is past both delays, 10 and 20, so an entry that had survived the cancel would be
  // started by this pump.
  engine::Clock::advance(60);
  pump();
  EXPECT_TRUE(launcher.started.empty());
}

TEST_F(DesktopHostTest, TheNotificationListIsWrittenOnceAFrameAndWhenTheHostGoes) {
  pump();
  const std::string path = dir.path() + "local_notifications.json";
  for (int id = 1; id <= 3; ++id) NotificationNativeBridge::registerNotificationOnce(60.0f * id, "later", id);
  // The pump above had no change to write, and the registrations only wait for the next one, so
  // three of them cost a single write.
  EXPECT_FALSE(engine::FileUtils::getInstance().isFileExist(path));
  pump();
  EXPECT_EQ(parse(readWritable("local_notifications.json")).get<picojson::array>().size(), 3u);
  NotificationNativeBridge::cancelAll();
  host.reset();  // an exit writes what the last frame changed
  EXPECT_EQ(parse(readWritable("local_notifications.json")).serialize(), "[]");
}

TEST_F(DesktopHostTest, WithoutANotificationServiceDueNotificationsAreOnlyLogged) {
  // Makes the launcher's isAvailable answer false, as on a desktop without the notification
  // program. The due notification then goes to the log with its id and text.
  launcher.available = false;
  NotificationNativeBridge::registerNotificationOnce(1, "come back", 1);
  engine::Clock::advance(1);
  pump();
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_TRUE(log.contains("host: notification 1 due (no notification service): come back"));
}

// A delay that is not a number gives no due time, so it is refused with a log line. A negative
// delay is due at once and an infinite one stays scheduled, which leaves two entries before the
// pump and id 3 at the front after it.
TEST_F(DesktopHostTest, OddNotificationDelaysAreLoggedNotLost) {
  NotificationNativeBridge::registerNotificationOnce(std::nanf(""), "never", 1);
  NotificationNativeBridge::registerNotificationOnce(-5, "at once", 2);
  NotificationNativeBridge::registerNotificationOnce(std::numeric_limits<float>::infinity(), "far", 3);
  EXPECT_TRUE(log.contains("notification 1 not scheduled: its delay is not a number"));
  ASSERT_EQ(host->notifications().scheduled().size(), 2u);
  pump();
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].back(), "at once");
  EXPECT_EQ(host->notifications().scheduled()[0].id, 3);
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLines) {
  CommonNativeBridge::sendScreen("title");
  CommonNativeBridge::sendEvent("Gacha3", "12", "", 1);
  CommonNativeBridge::sendEvent("Twitter1", "game", "\"quoted\"\n", 1);
  std::vector<picojson::object> lines = jsonLines(readWritable("analytics.jsonl"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["type"].get<std::string>(), "screen");
  EXPECT_EQ(lines[0]["name"].get<std::string>(), "title");
  EXPECT_EQ(lines[0]["time"].get<std::string>(), "2024-05-01 09:30:00");
  EXPECT_EQ(lines[1]["type"].get<std::string>(), "event");
  EXPECT_EQ(lines[1]["category"].get<std::string>(), "Gacha3");
  EXPECT_EQ(lines[1]["action"].get<std::string>(), "12");
  EXPECT_EQ(lines[1]["label"].get<std::string>(), "");
  // The 1 given to sendEvent is not recorded, since the bridge passes on only the three texts.
  EXPECT_EQ(lines[1].count("value"), 0u);
  // The quotes and the line break come back as they were sent while the file still has three
  // lines, so they are escaped on writing.
  EXPECT_EQ(lines[2]["label"].get<std::string>(), "\"quoted\"\n");
  // Category and action must both match: the same category with 13 is not found.
  EXPECT_TRUE(host->analytics().hasEvent("Gacha3", std::string("12")));
  EXPECT_FALSE(host->analytics().hasEvent("Gacha3", std::string("13")));
}

TEST_F(DesktopHostTest, TrackingCallsAreRecordedWithTheAnalytics) {
  NativeExt::FoxPlugin::sendConversion("https://track.example/c?x=1");
  NativeExt::FoxPlugin::sendLtv(7, "buid");
  std::vector<picojson::object> lines = jsonLines(readWritable("analytics.jsonl"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["call"].get<std::string>(), "foxSendConversion");
  // Arguments are stored as JSON strings, numbers included, so the 7 of sendLtv reads back as "7".
  const auto texts = [](const picojson::value& args) {
    std::vector<std::string> out;
    for (const auto& arg : args.get<picojson::array>()) out.push_back(arg.get<std::string>());
    return out;
  };
  EXPECT_EQ(texts(lines[0]["args"]), Argv{"https://track.example/c?x=1"});
  EXPECT_EQ(texts(lines[1]["args"]), (Argv{"7", "buid"}));
}

}  // namespace
