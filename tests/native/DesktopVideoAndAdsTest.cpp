/*
 * Plays the rewarded video and places ads on the desktop host, with time passing only by the
 * seconds given to pump. The codes gather in videoCodes in the order the game's callback receives
 * them: a load report, a start, then either a reward and a finish or a cancel. Ads are read from
 * the presenter, as a label for banners and full screens and by handle for icons. The closing
 * tests cover display size, app version and restart requests.
 */
#include "BuildSettings.h"
#include "DesktopHostFixture.h"
#include "Native/AMoAdModule.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/IMobileModule.h"

using native_test::DesktopHostTest;
using NativeExt::AdNativeBridge;
using NativeExt::AMoAdModule;
using NativeExt::CommonNativeBridge;
using NativeExt::IMobileModule;

namespace {

using Codes = std::vector<int>;

TEST_F(DesktopHostTest, TheVideoReportsItsCodesAsItPlays) {
  pump();
  EXPECT_EQ(videoCodes, Codes{100});
  AdNativeBridge::showAdstirVideo();
  // Zero seconds deliver the waiting start code without using up any of the video. After 2 more
  // seconds 1 is left, so the whole runs for 3, and at its end the reward 105 comes before the
  // finish 104.
  pump(0);
  EXPECT_TRUE(presenter.videoShown());
  EXPECT_EQ(videoCodes, (Codes{100, 102}));
  pump(2.0f);
  EXPECT_TRUE(presenter.videoShown());
  EXPECT_FLOAT_EQ(presenter.videoSecondsLeft(), 1.0f);
  pump(1.0f);
  EXPECT_FALSE(presenter.videoShown());
  EXPECT_EQ(videoCodes, (Codes{100, 102, 105, 104}));
}

TEST_F(DesktopHostTest, AVideoClosedEarlyGivesNoReward) {
  AdNativeBridge::showAdstirVideo();
  // Closed before any pump, so load, start and cancel arrive together. The 5 seconds that follow
  // exceed the video's length and still bring neither 105 nor 104.
  presenter.closeVideoEarly();
  pump(5.0f);
  EXPECT_EQ(videoCodes, (Codes{100, 102, 106}));
  EXPECT_FALSE(host->video().watchToEnd()) << "nothing left to watch";
}

TEST_F(DesktopHostTest, ASecondShowWhilePlayingIsIgnored) {
  AdNativeBridge::showAdstirVideo();
  // If this call were queued or restarted the video, a second 102 would appear in the codes.
  AdNativeBridge::showAdstirVideo();
  ASSERT_TRUE(host->video().watchToEnd());
  pump();
  EXPECT_EQ(videoCodes, (Codes{100, 102, 105, 104}));
}

TEST_F(DesktopHostTest, VideoFailuresAreSelectable) {
  struct Case {
    kVideoFailure failure;
    Codes codes;
  };
  // A failed load reports 101 in place of 100, and the later show answers 103. A failed start
  // loads normally and gives 103 only when shown.
  for (const Case& c : {Case{kVideoFailure::kLoad, {101, 103}}, Case{kVideoFailure::kStart, {100, 103}}}) {
    videoCodes.clear();
    DesktopHost::Options options;
    options.videoFailure = c.failure;
    restartHost(options);
    AdNativeBridge::showAdstirVideo();
    pump();
    EXPECT_EQ(videoCodes, c.codes);
    EXPECT_FALSE(presenter.videoShown());
  }
}

TEST_F(DesktopHostTest, AdKitsShowLabelledPlaceholders) {
  AMoAdModule::show("unregistered");
  EXPECT_EQ(presenter.banner(), "");
  AMoAdModule::registerInlineAd("3f1b5c9e2a7d4f608b1c", 0, 2, 3, 0, 0, 0);
  AMoAdModule::show("3f1b5c9e2a7d4f608b1c");
  // The label keeps the first eight characters of the id and marks the cut.
  EXPECT_EQ(presenter.banner(), "AMoAd banner 3f1b5c9e…");
  AMoAdModule::showInterstitialAd("8a2c4e6f0b1d3f5a");
  ASSERT_TRUE(presenter.interstitial());
  EXPECT_EQ(*presenter.interstitial(), "AMoAd interstitial 8a2c4e6f…");
  presenter.pressInterstitialClose();
  EXPECT_FALSE(presenter.interstitial());
  IMobileModule::registerSpotFullScreen("31245", "204815", "618342");
  IMobileModule::show("618342");
  EXPECT_EQ(presenter.interstitial().value_or(""), "i-mobile full screen 618342");
  // The result tells whether there was anything to close, so the same call right after it returns
  // false.
  EXPECT_TRUE(host->ads().closeOverlay());
  EXPECT_FALSE(host->ads().closeOverlay());
  EXPECT_TRUE(log.contains("AMoAd: registerInlineAd 3f1b5c9e2a7d4f608b1c size 0 align 2/3 adjust 0 offset 0,0"));
}

// Two shows of one spot make two icons, each with its own handle and position. The handle must not
// be 0, which is what show returns when the host method is missing.
TEST_F(DesktopHostTest, IconAdsGetTheirOwnHandles) {
  EXPECT_TRUE(CommonNativeBridge::canSatisfyIconAdOSVersion());
  IMobileModule::registerSpotInline("31245", "204815", "618343");
  int first = IMobileModule::show("618343", 0, 10, 20, NativeExt::IMobileIconParams());
  int second = IMobileModule::show("618343", 0, 30, 40, NativeExt::IMobileIconParams());
  EXPECT_NE(first, second);
  EXPECT_GT(first, 0);
  IMobileModule::setVisibility(first, false);
  // Asserted first because at throws for an unknown handle. Hiding keeps the entry and only
  // changes its visible flag.
  ASSERT_EQ(presenter.iconAds().count(first), 1u);
  EXPECT_FALSE(presenter.iconAds().at(first).visible);
  EXPECT_TRUE(presenter.iconAds().at(second).visible);
  EXPECT_EQ(presenter.iconAds().at(second).x, 30);
}

TEST_F(DesktopHostTest, TheDisplaySizeIsTheWindowsAndTheVersionTheBuilds) {
  host->setDisplaySize(1080, 1920);
  EXPECT_EQ(IMobileModule::getDisplaySize(), engine::Size(1080, 1920));
  EXPECT_EQ(CommonNativeBridge::getAppVersion(), build_settings::kAppVersion);
}

TEST_F(DesktopHostTest, RestartRequestsRunBetweenFrames) {
  int restarts = 0;
  DesktopHost::Options options;
  options.onRestart = [&restarts] { ++restarts; };
  restartHost(options);
  // Only asks for the restart. It runs in the next pump, so the game is not replaced underneath
  // the code that made the request.
  CommonNativeBridge::reloadIntent();
  EXPECT_EQ(restarts, 0);
  pump();
  EXPECT_EQ(restarts, 1);
}

}  // namespace
