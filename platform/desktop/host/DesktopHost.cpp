/*
 * Connects the game's host-method table to the desktop controllers: install() registers a handler
 * for each supported method, and a handler unpacks its arguments and passes them to a dialog, text
 * field, video, ad, share, notification or analytics object. Results the game must hear about
 * later are posted to queue_ and reach the native callbacks when pump() drains it, so they never
 * run inside the game's own call. Handlers that put up an overlay also report it to owners_, which
 * lets followScene() close it once another scene is shown. The expected order is install() first,
 * then pump() at the start and followScene() at the end of each frame.
 */
#include "host/DesktopHost.h"

#include "BuildSettings.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/HostMethods.h"
#include "Native/ShareNativeBridge.h"
#include "base/Log.h"
#include "host/EnginePresenter.h"
#include "render/RenderBackend.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "host/InstalledApps.h"
#include "host/ProcessLauncher.h"

using NativeExt::HostArgs;
using NativeExt::HostMethodKey;
using NativeExt::HostMethods;
using NativeExt::HostMethodTable;
using NativeExt::HostValue;

namespace {
// Share completion codes; the game does not look at them.
constexpr int kShareSaved = 1;
constexpr int kShareFailed = 0;
}  // namespace

// The member order in the class matters here: options_ is initialized before video_, which
// therefore reads the stored options_ and not the moved-from parameter. The reply lambdas post to
// queue_ instead of calling the bridge, so a button press or a video step finishes before the game
// reacts to it.
DesktopHost::DesktopHost(HostPresenter& presenter, ProcessLauncher& launcher, Options options)
    : presenter_(presenter),
      launcher_(launcher),
      options_(std::move(options)),
      browser_(launcher),
      dialogs_(presenter, [this](int code) { queue_.post([code] { NativeExt::CommonNativeBridge::cbReview(code); }); }),
      textField_(presenter),
      video_(
          presenter, [this](int code) { queue_.post([code] { NativeExt::AdNativeBridge::cbAd(code); }); },
          options_.videoSeconds, options_.videoFailure),
      notifications_(launcher),
      ads_(presenter) {}

// The handlers capture `this` while the table is a singleton that outlives the host, so leaving
// them in would let a later game call reach a destroyed object. Removal goes by key, not by who
// registered the handler.
DesktopHost::~DesktopHost() {
  for (const HostMethodKey& key : HostMethods::all()) HostMethodTable::getInstance().remove(key);
}

void DesktopHost::install() {
  installCommon();
  installDialogsAndTextField();
  installShareAndNotifications();
  installAdKits();
  installTracking();
  // Comes after the handlers are registered, so the game can call back into the host when it hears
  // the report. The code itself waits in queue_ until a pump() drains it.
  video_.announce();
}

// The order carries results through in one frame: a code that the video posts while advancing is
// drained right after, and notifications that the game schedules or cancels from a drained
// callback are already in place when the changed list is written.
void DesktopHost::pump(float dt) {
  presenter_.beginFrame();
  launcher_.reap();
  video_.advance(dt);
  notifications_.deliverDue();
  queue_.drain();
  notifications_.writeChangedList();
}

namespace {
// The part of a window side that the game is drawn on (all of it unless there are bars).
int gameShare(int windowSide, bool horizontal) {
  engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
  const engine::Size out = renderer->getBackend()->getOutputSize();
  const engine::Rect game = renderer->getViewport();
  const float whole = horizontal ? out.width : out.height;
  const float drawn = horizontal ? game.size.width : game.size.height;
  // Written as a negation so that NaN is caught together with zero and negative sizes, before the
  // division below. A game that fills the side gets the window side unchanged, without rounding.
  if (!(whole >= 1) || drawn >= whole) return windowSide;
  // Uses the ratio of drawn to whole output, so the window side may be in other units than the
  // renderer's output. With a side of 540, an output of 1080 and a viewport of 810 the result is
  // 540 * 810 / 1080 = 405; adding 0.5 rounds to the nearest pixel.
  return static_cast<int>(windowSide * drawn / whole + 0.5f);
}
}  // namespace

// The display-size handlers read options_ when they are called, so a resize takes effect at the
// game's next query without registering anything again.
void DesktopHost::setDisplaySize(int width, int height) {
  options_.displayWidth = width;
  options_.displayHeight = height;
}

// For methods without a result: the wrapper runs the action and returns an empty HostValue,
// because the table stores a single kind of function.
void DesktopHost::on(const HostMethodKey& key, std::function<void(const HostArgs&)> action) {
  HostMethodTable::getInstance().add(key, [action = std::move(action)](const HostArgs& args) {
    action(args);
    return HostValue();
  });
}

// For methods whose result the game needs at once; the value goes straight back to the caller and
// not through queue_.
void DesktopHost::answer(const HostMethodKey& key, NativeExt::HostMethod method) {
  HostMethodTable::getInstance().add(key, std::move(method));
}

// Handlers here and in the other install functions index their arguments by position without
// checking the count, so a change in what a bridge passes must be matched in its handler.
void DesktopHost::installCommon() {
  on(HostMethods::kLaunchBrowser, [this](const HostArgs& a) { browser_.open(a[0].asString()); });
  answer(HostMethods::kIsInstalledApp,
         [](const HostArgs& a) { return HostValue(InstalledApps::contains(a[0].asString())); });
  answer(HostMethods::kCanSatisfyIconAdOSVersion, [](const HostArgs&) { return HostValue(true); });
  on(HostMethods::kSendScreen, [this](const HostArgs& a) { analytics_.screen(a[0].asString()); });
  on(HostMethods::kSendEvent,
     [this](const HostArgs& a) { analytics_.event(a[0].asString(), a[1].asString(), a[2].asString()); });
  answer(HostMethods::kGetVerString, [](const HostArgs&) { return HostValue(build_settings::kAppVersion); });
  // Queued so that the restart handler runs from pump(), after the game's call has returned, and
  // not beneath the game code that asked for it. Reloading the intent ends in the same restart.
  on(HostMethods::kRestartApp, [this](const HostArgs&) { queue_.post([this] { restart(); }); });
  on(HostMethods::kReloadIntent, [this](const HostArgs&) { queue_.post([this] { restart(); }); });
}

void DesktopHost::installDialogsAndTextField() {
  on(HostMethods::kShowMsg, [this](const HostArgs& a) {
    dialogs_.showMessage(a[0].asString());
    // Needs no check, since showing a message or a review always leaves a dialog on screen, if
    // need be by replacing the earlier one.
    owners_.opened(OverlayOwners::kOverlay::kDialog);
  });
  on(HostMethods::kShowMsgReview, [this](const HostArgs& a) {
    dialogs_.showReview(a[0].asString(), a[1].asString(), a[2].asString(), a[3].asString(), a[4].asString());
    owners_.opened(OverlayOwners::kOverlay::kDialog);
  });
  on(HostMethods::kInitTextField, [this](const HostArgs& a) {
    textField_.create(a[0].asFloat(), a[1].asFloat(), a[2].asFloat(), a[3].asFloat(), a[4].asString());
  });
  on(HostMethods::kSetTextFieldVisible, [this](const HostArgs& a) {
    textField_.setVisible(a[0].asBoolean());
    // Asks the field for its state instead of trusting the argument, so that hiding it, or a
    // request that leaves it hidden, claims nothing for the scene.
    if (textField_.isVisible()) owners_.opened(OverlayOwners::kOverlay::kTextField);
  });
  on(HostMethods::kSetTextFieldString, [this](const HostArgs& a) { textField_.setText(a[0].asString()); });
  answer(HostMethods::kGetTextFieldString, [this](const HostArgs&) { return HostValue(textField_.text()); });
  on(HostMethods::kDeleteKeyboard, [this](const HostArgs&) { textField_.releaseKeyboard(); });
}

void DesktopHost::installShareAndNotifications() {
  on(HostMethods::kOnShareTwitter, [this](const HostArgs& a) { share("twitter", a); });
  on(HostMethods::kOnShareFacebook, [this](const HostArgs& a) { share("facebook", a); });
  on(HostMethods::kOnSaveImageToPhotos, [this](const HostArgs& a) { shares_.saveToPhotos(a[0].asString()); });
  on(HostMethods::kOnInitNotification, [this](const HostArgs&) { notifications_.initialize(); });
  on(HostMethods::kOnRegisterNotificationOnce,
     [this](const HostArgs& a) { notifications_.schedule(a[0].asFloat(), a[1].asString(), a[2].asInt()); });
  on(HostMethods::kOnCancelAll, [this](const HostArgs&) { notifications_.cancelAll(); });
}

void DesktopHost::installAdKits() {
  on(HostMethods::kShowAdstirVideo, [this](const HostArgs&) {
    // A video is claimed only when this call takes it from not playing to playing. A request made
    // while one is running, or one that starts nothing, leaves the ownership as it was.
    const bool wasPlaying = video_.isPlaying();
    video_.show();
    if (!wasPlaying && video_.isPlaying()) owners_.opened(OverlayOwners::kOverlay::kVideo);
  });
  on(HostMethods::kAmoadRegisterInlineAd, [this](const HostArgs& a) {
    ads_.registerInlineAd(a[0].asString(), a[1].asInt(), a[2].asInt(), a[3].asInt(), a[4].asInt(), a[5].asInt(),
                          a[6].asInt());
  });
  on(HostMethods::kAmoadShow, [this](const HostArgs& a) { ads_.showInline(a[0].asString()); });
  on(HostMethods::kAmoadRegisterInterstitialAd,
     [this](const HostArgs& a) { ads_.registerInterstitial(a[0].asString()); });
  on(HostMethods::kAmoadShowInterstitialAd, [this](const HostArgs& a) {
    ads_.showInterstitial(a[0].asString());
    owners_.opened(OverlayOwners::kOverlay::kInterstitial);
  });
  on(HostMethods::kImobileRegisterSpotFullScreen, [this](const HostArgs& a) {
    ads_.registerSpot("full-screen", a[0].asString(), a[1].asString(), a[2].asString());
  });
  on(HostMethods::kImobileShowFullScreen, [this](const HostArgs& a) {
    ads_.showFullScreen(a[0].asString());
    if (ads_.isOverlayShown()) owners_.opened(OverlayOwners::kOverlay::kInterstitial);
  });
  on(HostMethods::kImobileRegisterSpotInline,
     [this](const HostArgs& a) { ads_.registerSpot("inline", a[0].asString(), a[1].asString(), a[2].asString()); });
  answer(HostMethods::kImobileShowIcon, [this](const HostArgs& a) {
    // The handle is both the answer to the game and the second half of the owner key, so several
    // icons can be on screen and be closed one by one.
    const int handle = ads_.showIcon(a[0].asString(), a[1].asInt(), a[2].asFloat(), a[3].asFloat());
    owners_.opened(OverlayOwners::kOverlay::kIcon, handle);
    return HostValue(handle);
  });
  on(HostMethods::kImobileSetVisibility, [this](const HostArgs& a) {
    const int handle = a[0].asInt();
    ads_.setIconVisible(handle, a[1].asBoolean());
    // An icon made visible again is claimed anew, since another scene may be showing it than the
    // one that created it. Hiding it claims nothing.
    if (ads_.isIconShown(handle)) owners_.opened(OverlayOwners::kOverlay::kIcon, handle);
  });
  on(HostMethods::kImobileStartAll, [this](const HostArgs&) { ads_.startAll(); });
  on(HostMethods::kImobileStopAll, [this](const HostArgs&) { ads_.stopAll(); });
  // The game's area of the window: with bars beside or above the game, not the whole window.
  answer(HostMethods::kImobileGetDisplayWidth,
         [this](const HostArgs&) { return HostValue(gameShare(options_.displayWidth, true)); });
  answer(HostMethods::kImobileGetDisplayHeight,
         [this](const HostArgs&) { return HostValue(gameShare(options_.displayHeight, false)); });
}

void DesktopHost::installTracking() {
  // The conversion-tracking kit has nothing to show; its calls are recorded with the analytics.
  for (const HostMethodKey& key :
       {HostMethods::kFoxSendConversion, HostMethods::kFoxSendConversionWithBuid, HostMethods::kFoxSendStartSession,
        HostMethods::kFoxSendLtv, HostMethods::kFoxSendLtvWithBuid, HostMethods::kFoxAddParameter,
        HostMethods::kFoxSendEvent, HostMethods::kFoxSendEventWithBuid, HostMethods::kFoxSendUserInfo,
        HostMethods::kFoxNotifyManager, HostMethods::kFoxUpdateFrom2_10_4g}) {
    // The key is captured by value because the list it comes from is gone once the loop ends, long
    // before the game calls the method.
    on(key, [this, key](const HostArgs& a) {
      std::vector<std::string> texts;
      for (const HostValue& value : a) {
        // Integers are turned into decimal text, so 42 is recorded as "42"; values of other types
        // are read through asString().
        texts.push_back(value.type() == NativeExt::kHostType::kInt ? std::to_string(value.asInt()) : value.asString());
      }
      engine::log("F.O.X: %s", key.name);
      analytics_.tracking(key.name, texts);
    });
  }
}

// The share is carried out at once, but its completion code (1 when it succeeded, 0 when not)
// waits in queue_, so the game gets it after its share call has returned.
void DesktopHost::share(const std::string& service, const HostArgs& args) {
  const int code = shares_.share(service, args[0].asString(), args[1].asString()) ? kShareSaved : kShareFailed;
  queue_.post([code] { NativeExt::ShareNativeBridge::cbReview(code); });
}

// The announcement has to come last: sent before queue_.clear(), its report would be dropped with
// the old game's answers. The overlays are dismissed, not answered, so closing them queues no
// reply. Registered handlers, scheduled notifications and recorded analytics are left as they are.
void DesktopHost::startOver() {
  queue_.clear();
  owners_.clear();
  dialogs_.dismiss();
  textField_.destroy();
  video_.dismiss();
  ads_.reset();
  video_.announce();
}

// The scene pointer serves as an identity and is not dereferenced here. owners_ picks the overlays
// to close and can ask through `shown` whether one is still up, as the player may have closed it
// already.
void DesktopHost::followScene(const void* scene) {
  const auto shown = [this](const OverlayOwners::Key& key) { return isShown(key); };
  for (const OverlayOwners::Key& key : owners_.follow(scene, shown)) close(key);
}

// Only icons need key.second, their handle; of the other kinds there is at most one on screen, so
// the kind alone identifies it.
bool DesktopHost::isShown(const OverlayOwners::Key& key) const {
  switch (key.first) {
    case OverlayOwners::kOverlay::kTextField:
      return textField_.isVisible();
    case OverlayOwners::kOverlay::kDialog:
      return dialogs_.current().has_value();
    case OverlayOwners::kOverlay::kVideo:
      return video_.isPlaying();
    case OverlayOwners::kOverlay::kInterstitial:
      return ads_.isOverlayShown();
    case OverlayOwners::kOverlay::kIcon:
      return ads_.isIconShown(key.second);
  }
  return false;
}

// Closes without a reply, since the scene that would have handled the answer is no longer shown.
// The text field is only hidden here, whereas startOver() destroys it.
void DesktopHost::close(const OverlayOwners::Key& key) {
  switch (key.first) {
    case OverlayOwners::kOverlay::kTextField:
      engine::log("host: the text field closes with the scene that showed it");
      textField_.setVisible(false);
      break;
    case OverlayOwners::kOverlay::kDialog:
      engine::log("host: the dialog closes unanswered with the scene that opened it");
      dialogs_.dismiss();
      break;
    case OverlayOwners::kOverlay::kVideo:
      engine::log("host: the rewarded video closes unreported with the scene that started it");
      video_.dismiss();
      break;
    case OverlayOwners::kOverlay::kInterstitial:
      engine::log("host: the ad overlay closes with the scene that opened it");
      ads_.closeOverlay();
      break;
    case OverlayOwners::kOverlay::kIcon:
      ads_.setIconVisible(key.second, false);
      break;
  }
}

std::string DesktopHost::coverAt(const engine::Vec2& p) const {
  // Topmost first, as the presenter stacks them.
  if (video_.isPlaying()) return "a rewarded video covers the screen (`video watch|skip|fail` ends it)";
  if (ads_.isOverlayShown()) return "an ad covers the screen: " + ads_.overlayLabel() + " (`ad close` closes it)";
  if (const auto& dialog = dialogs_.current()) {
    std::string labels;
    // Joins the labels as the script command lists them: buttons "Yes" and "Later" give "Yes |
    // Later".
    for (const HostDialogButton& button : dialog->buttons) labels += (labels.empty() ? "" : " | ") + button.label;
    return "a dialog covers the screen: \"" + dialog->message + "\" (`answer " + labels + "`)";
  }
  // Unlike the modal overlays above, the field covers just its own rectangle. Visibility is tested
  // first because field() is dereferenced, and textFieldRect() is also what places the field on
  // screen, so both agree on the area.
  if (textField_.isVisible() && EnginePresenter::textFieldRect(*textField_.field()).containsPoint(p)) {
    return "the share text field covers this point (`type` types into it; the game hides it)";
  }
  return "";
}

// Reached only through tasks posted to queue_, so onRestart runs while pump() is draining it.
void DesktopHost::restart() {
  if (options_.onRestart) {
    options_.onRestart();
  } else {
    engine::log("host: restart requested; this shell has no restart handler");
  }
}
