/*
 * Checks how long the things the game puts on screen last: until their scene ends or the game
 * starts over, and which of them would take a touch meanwhile. overlays() pairs an opening call
 * with a check on the presenter, so the tests can run the same steps over a text field, dialog,
 * video, interstitial and icon ad. Tests that treat these one by one restart the host for each, so
 * that nothing from the previous one is still open. Scenes are represented by plain addresses
 * handed to followScene.
 */
#include <functional>
#include <string>
#include <vector>

#include "DesktopHostFixture.h"
#include "Native/AMoAdModule.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/IMobileModule.h"
#include "Native/ShareNativeBridge.h"
#include "host/EnginePresenter.h"

using native_test::DesktopHostTest;
using NativeExt::AdNativeBridge;
using NativeExt::AMoAdModule;
using NativeExt::CommonNativeBridge;
using NativeExt::IMobileModule;
using NativeExt::ShareNativeBridge;

namespace {

using Codes = std::vector<int>;

// Each kind of overlay the game opens, and how the test sees it on the presenter.
struct Overlay {
  // Also the key by which the cover test picks its overlay; a name changed here alone would make
  // that test open nothing.
  const char* name;
  std::function<void()> open;
  std::function<bool(const HeadlessPresenter&)> shown;
};

std::vector<Overlay> overlays() {
  return {
      {"text field",
       [] {
         // A new field starts hidden, so making it is not enough for the presenter to have one.
         CommonNativeBridge::initTextField(20, 80, 200, 150, "hint");
         CommonNativeBridge::setTextFieldVisible(true);
       },
       [](const HeadlessPresenter& p) { return p.textField().has_value(); }},
      {"dialog", [] { CommonNativeBridge::showMsgBox([](int) {}, "message"); },
       [](const HeadlessPresenter& p) { return p.dialog().has_value(); }},
      {"video", [] { AdNativeBridge::showAdstirVideo(); }, [](const HeadlessPresenter& p) { return p.videoShown(); }},
      {"interstitial", [] { AMoAdModule::showInterstitialAd("8a2c4e6f0b1d3f5a"); },
       [](const HeadlessPresenter& p) { return p.interstitial().has_value(); }},
      {"icon ad",
       [] {
         IMobileModule::registerSpotInline("31245", "204815", "618343");
         IMobileModule::show("618343", 0, 56, 848, NativeExt::IMobileIconParams());
       },
       [](const HeadlessPresenter& p) {
         // A hidden icon ad stays in the map with visible set to false, so a map that is not empty
         // does not prove that one is shown.
         for (const auto& icon : p.iconAds()) {
           if (icon.second.visible) return true;
         }
         return false;
       }},
  };
}

TEST_F(DesktopHostTest, AnOverlayClosesWithTheSceneThatOpenedIt) {
  // Two separate objects have different addresses, and an address is all that followScene is
  // given.
  const int sceneA = 0, sceneB = 0;
  for (const Overlay& overlay : overlays()) {
    SCOPED_TRACE(overlay.name);
    restartHost(DesktopHost::Options());
    overlay.open();
    // The first call ties the overlay to scene A and the second is a later frame of the same
    // scene. Only the change to B may close it.
    host->followScene(&sceneA);
    host->followScene(&sceneA);
    EXPECT_TRUE(overlay.shown(presenter)) << "its own scene still runs";
    host->followScene(&sceneB);
    EXPECT_FALSE(overlay.shown(presenter)) << "its scene has exited";
  }
}

TEST_F(DesktopHostTest, AnOverlayOpenedWhileTheNextSceneIsMadeIsThatScenes) {
  // A scene opens its ads while it is made, when the one it replaces still runs; the frame's
  // end shows the new one.
  const int sceneB = 0;
  for (const Overlay& overlay : overlays()) {
    SCOPED_TRACE(overlay.name);
    restartHost(DesktopHost::Options());
    overlay.open();
    // This is the first scene the host sees after the overlay was opened, so the overlay belongs
    // to B. The repeated call must not close it as something left from an earlier scene.
    host->followScene(&sceneB);
    host->followScene(&sceneB);
    EXPECT_TRUE(overlay.shown(presenter));
  }
}

TEST_F(DesktopHostTest, StartingOverClosesEveryOverlayAndDropsTheOldGamesAnswers) {
  // Delivers the start-up report, code 100, which the next line then removes. The 100 expected at
  // the end can therefore only come from after startOver.
  pump();
  videoCodes.clear();
  for (const Overlay& overlay : overlays()) overlay.open();
  // The banner is not among overlays(), so it is registered and shown separately.
  AMoAdModule::registerInlineAd("3f1b5c9e2a7d4f608b1c", 0, 2, 3, 0, 0, 0);
  AMoAdModule::show("3f1b5c9e2a7d4f608b1c");
  int answers = 0;
  // Replaces the message box that overlays() opened, whose callback does nothing, with one that
  // counts its answers.
  CommonNativeBridge::showMsgBox([&answers](int) { ++answers; }, "message");
  ShareNativeBridge::setCallFunc([&answers](int) { ++answers; });
  ShareNativeBridge::shareTwitter("text", "");  // its answer waits for the next pump
  auto press = presenter.lastDialogAnswer();

  // At this point the share's completion is queued and the dialog's answer function is still held
  // in press. Neither may reach a callback of the old game, so answers has to stay 0.
  host->startOver();
  press(0);  // a press that the shell reports late
  pump();

  EXPECT_FALSE(presenter.textField());
  EXPECT_FALSE(presenter.dialog());
  EXPECT_FALSE(presenter.videoShown());
  EXPECT_FALSE(presenter.interstitial());
  EXPECT_TRUE(presenter.iconAds().empty());
  EXPECT_EQ(presenter.banner(), "");
  EXPECT_EQ(answers, 0);
  // The video opened above still had its start code 102 to report; that is dropped with the other
  // pending answers.
  EXPECT_EQ(videoCodes, Codes{100}) << "only the start-up report a new process gets";
  EXPECT_EQ(host->textField().text(), "") << "the field is gone until the new game makes one";
  // Showing a slot that is not registered puts up no banner, so an empty one here proves that the
  // registration went with the old game.
  AMoAdModule::show("3f1b5c9e2a7d4f608b1c");
  EXPECT_EQ(presenter.banner(), "") << "the new game registers its slots itself";
}

TEST_F(DesktopHostTest, CoverNamesTheOverlayThatWouldTakeATouch) {
  struct Case {
    const char* overlay;  // as in overlays(); nullptr: none
    engine::Vec2 at;
    const char* named;  // "" when the game gets the touch
  };
  CommonNativeBridge::initTextField(20, 80, 200, 150, "");
  // Has the same position and size as the field in overlays(), so textFieldRect gives the area
  // that one occupies. The points are its centre and a spot 50 beyond its largest x and 50 under
  // its smallest y.
  HostTextField field{20, 80, 200, 150, "", ""};
  const engine::Rect rect = EnginePresenter::textFieldRect(field);
  const engine::Vec2 inField(rect.getMidX(), rect.getMidY());
  const engine::Vec2 outside(rect.getMaxX() + 50, rect.getMinY() - 50);
  // Dialog, video and interstitial take a touch outside the field as well, whereas the text field
  // takes only those in its own area. The icon ad leaves the tested point to the game.
  const Case cases[] = {
      {nullptr, inField, ""},
      {"text field", inField, "the share text field"},
      {"text field", outside, ""},
      {"dialog", outside, "a dialog covers the screen: \"message\" (`answer OK`)"},
      {"video", outside, "a rewarded video covers the screen"},
      {"interstitial", outside, "an ad covers the screen: AMoAd interstitial 8a2c4e6f"},
      {"icon ad", inField, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overlay ? c.overlay : "none");
    restartHost(DesktopHost::Options());
    for (const Overlay& overlay : overlays()) {
      if (c.overlay && std::string(c.overlay) == overlay.name) overlay.open();
    }
    const std::string cover = host->coverAt(c.at);
    // The name only has to occur in the answer, since coverAt may put more around it, such as the
    // mark after a shortened ad id. A touch meant for the game needs an exactly empty answer.
    if (*c.named) {
      EXPECT_NE(cover.find(c.named), std::string::npos) << cover;
    } else {
      EXPECT_EQ(cover, "");
    }
  }
}

}  // namespace
