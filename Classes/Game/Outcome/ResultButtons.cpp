/*
 * Handles taps on the result screens and the popups over them. bind looks up a button's node by
 * its fixed path, enters it in the shared adapter and ties it to a push handler. Handlers lock
 * their id, then either change scene, leaving the button locked, or start something whose callback
 * unlocks it. They ask StageOutcome where the player may go and write to the model just the
 * current stage and the ad counters. The send and cancel buttons are bound late, when a share
 * opens its alert.
 */
#include "Game/Outcome/ResultButtons.h"

#include <cstdio>
#include <utility>

#include "Game/Outcome/ResultPopupLayout.h"
#include "Game/Outcome/StageOutcome.h"
#include "Manager/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "SceneBase/CsbUtil.h"
#include "Manager/GameRules.h"
#include "base/Log.h"

namespace {
// Shared by three popups (unlock, share incentive, video ad incentive), so they close with the
// same "hide" animation.
const char* const kUnlockLayout = "game_popup_unlock.csb";
// The playState() value once the stage is over; pushRetry also assumes it when no playState was
// given.
constexpr int kPlayFinished = 2;

GameManager& model() { return *GameManager::getInstance(); }

// The four close ids share one path, so they differ only by the popup that is passed to bind as
// root. An id without a case gives nullptr, which bind turns into false.
const char* pathOf(int id) {
  switch (id) {
    case ResultButtons::kCancel:
      return "//alert_button_cancel";
    case ResultButtons::kCloseShareIncentive:
    case ResultButtons::kCloseUnlock:
    case ResultButtons::kCloseVideoAdIncentive:
    case ResultButtons::kCloseWarning:
      return "//button_close";
    case ResultButtons::kGacha:
      return "//button_gacha";
    case ResultButtons::kRetry:
      return "//button_retry";
    case ResultButtons::kMovie:
      return "//button_movie";
    case ResultButtons::kNext:
      return "//button_next";
    case ResultButtons::kSend:
      return "//alert_button_send";
    case ResultButtons::kShare:
      return "//button_share";
    case ResultButtons::kBack:
      return "//button_back";
    case ResultButtons::kTwitter:
      return "//button_twitter";
  }
  return nullptr;
}

// Tells the player how many more stages of this area must be cleared before the next area opens;
// remaining 2 puts "あと2ステージ" in the second line.
std::string warningText(int remaining) {
  char text[256];
  std::snprintf(text, sizeof text, "このエリアのステージを\nあと%dステージクリアすると\n次のエリアが解放されます",
                remaining);
  return text;
}
}  // namespace

ResultButtons::ResultButtons(SceneVane* scene, ButtonVaneAdapter<int>* buttons, const StageOutcome& outcome,
                             std::function<int()> playState)
    : scene(scene), buttons(buttons), outcome(outcome), playState(std::move(playState)) {}

bool ResultButtons::bind(int id, engine::Node* root) {
  const char* path = pathOf(id);
  // Layouts need not hold every button: a missing node ends here, before anything is registered,
  // and callers may ignore the false.
  if (!path || !CsbUtil::findTarget(root, path)) return false;
  if (!buttons->addBtnDefaultInfo(id, root, path)) return false;
  std::function<void()> handler;
  switch (id) {
    case kCancel:
      handler = [this] { pushCancel(); };
      break;
    case kCloseShareIncentive:
      handler = [this] { pushCloseShareIncentive(); };
      break;
    case kCloseUnlock:
      handler = [this] { pushCloseUnlock(); };
      break;
    case kCloseVideoAdIncentive:
      handler = [this] { pushCloseVideoAdIncentive(); };
      break;
    case kCloseWarning:
      handler = [this] { pushCloseWarning(); };
      break;
    case kGacha:
      handler = [this] { pushGacha(); };
      break;
    case kRetry:
      handler = [this] { pushRetry(); };
      break;
    case kMovie:
      handler = [this] { pushMovie(); };
      break;
    case kNext:
      handler = [this] { pushNextStage(); };
      break;
    case kShare:
      handler = [this] { pushShare(); };
      break;
    case kBack:
      handler = [this] { pushStageSelect(); };
      break;
    case kTwitter:
      handler = [this] { pushTweet(); };
      break;
    default:
      return false;  // the send button is bound by the share that opens its alert
  }
  // The handler holds a bare this, so it goes through scene->whileAlive rather than straight into
  // the registry.
  buttons->registerBtnFuncEnded(id, scene->whileAlive<engine::Ref*, ButtonVane::TouchType>(
                                        [handler](engine::Ref*, ButtonVane::TouchType) { handler(); }));
  return true;
}

void ResultButtons::pushNextStage() {
  lock(kNext);
  // On a normal stage this fails when the next area is still closed or no stage follows; the
  // warning then gives the clears still missing.
  if (!outcome.canMoveNextStage()) {
    showWarning();
    return;
  }
  const int next = outcome.getNextStageId();
  // For a normal stage canMoveNextStage already implies a next id. An event stage's validity is
  // asked afresh by each call, so an event ending between the two calls can still give -1 here.
  if (next < 0) {
    engine::log("ResultButtons::pushNextStage: no next stage after %d; staying", outcome.getStage().id);
    unlock(kNext);
    return;
  }
  // The game scene is entered for the model's current stage, so the stage must be set before the
  // move.
  model().setCurrentStage(CurrentStage{outcome.getStage().type, next});
  scene->moveScene(SceneVane::kSceneGame);
}

void ResultButtons::showWarning() {
  if (scene->getChildByName(kWarningName)) return;
  engine::Node* popup = ResultPopupLayout::addPopup(scene, kWarningLayout, kWarningName);
  CsbUtil::attachText(popup, "//label_description", warningText(outcome.getRemainingClearsForNextArea()));
  bind(kCloseWarning, popup);
  // play runs its callback even when the layout has no "show", so kNext, locked by pushNextStage,
  // is released in that case too.
  ResultPopupLayout::play(kWarningLayout, popup, "show", scene->whileAlive([this] { unlock(kNext); }));
}

// Raises the counter before asking the condition, so that a condition reading it includes this
// retry. It just sets canShowInterstitialAd; no ad is shown from here, and nothing here saves the
// record.
void ResultButtons::countRetryFromNavigation() {
  UserStatus& status = model().userStatus;
  ++status.interstitialAdCountRetry;
  if (GameRules::canSatisfyInterstitialAdCondition(InterStitialAdType::kRetry)) status.canShowInterstitialAd = true;
  model().setDirty(UserDataType::kUserStatus);
}

void ResultButtons::pushRetry() {
  lock(kRetry);
  // Without a playState function the play counts as finished, so a retry from a result popup, or
  // one of unknown state, adds nothing to the retry counter.
  const int state = playState ? playState() : kPlayFinished;
  if (state != kPlayFinished) countRetryFromNavigation();
  scene->moveScene(SceneVane::kSceneGame);
}

void ResultButtons::pushStageSelect() {
  // The button is not unlocked again, since the scene is about to be replaced; a second tap would
  // otherwise count twice.
  lock(kBack);
  UserStatus& status = model().userStatus;
  ++status.interstitialAdCountResultToStageSelect;
  if (GameRules::canSatisfyInterstitialAdCondition(InterStitialAdType::kResultToStageSelect)) {
    status.canShowInterstitialAd = true;
  }
  model().setDirty(UserDataType::kUserStatus);
  scene->moveScene(SceneVane::kSceneStageSelect);
}

void ResultButtons::pushGacha() {
  lock(kGacha);
  scene->moveScene(SceneVane::kSceneGacha);
}

void ResultButtons::pushMovie() {
  lock(kMovie);
  // The release is timed from the tap, 5 seconds, and not from the end of the video. It is
  // scheduled before playVideoAd so that it does not depend on how that call goes.
  ResultPopupLayout::runAfter(scene, kMovieRelockSeconds, [this] { unlock(kMovie); });
  scene->playVideoAd();
}

void ResultButtons::pushTweet() { share(kTwitter, SceneVane::kShareTwitter); }
void ResultButtons::pushShare() { share(kShare, SceneVane::kShareFacebook); }

// Both share buttons come through here. The callback releases the tapped button first, so it works
// again even when no alert was opened.
void ResultButtons::share(int id, SceneVane::ShareType type) {
  lock(id);
  scene->commonShare(type, scene->whileAlive([this, id, type] {
    unlock(id);
    engine::Node* alert = scene->getChildByName(kShareAlertName);
    // No alert in the scene means there is nothing to confirm, and the send and cancel buttons
    // stay unbound.
    if (!alert || !buttons->addBtnDefaultInfo(kSend, alert, pathOf(kSend))) return;
    // Registered here and not in bind because the handler depends on the type: the same kSend
    // button serves both services, and each share that opens the alert registers it anew.
    buttons->registerBtnFuncEnded(kSend, scene->whileAlive<engine::Ref*, ButtonVane::TouchType>(
                                             [this, type](engine::Ref*, ButtonVane::TouchType) {
                                               if (type == SceneVane::kShareTwitter) {
                                                 pushSendTwitter();
                                               } else {
                                                 pushSendFacebook();
                                               }
                                             }));
    bind(kCancel, alert);
  }));
}

void ResultButtons::pushSendTwitter() { scene->commonShareAndroid(SceneVane::kShareTwitter); }
void ResultButtons::pushSendFacebook() { scene->commonShareAndroid(SceneVane::kShareFacebook); }

// Closes the share alert. Its animation is called "alert_hide", not "hide", so
// ResultPopupLayout::hideAndRemove cannot be used.
void ResultButtons::pushCancel() {
  lock(kCancel);
  engine::Node* alert = scene->getChildByName(kShareAlertName);
  if (!alert) {
    unlock(kCancel);
    return;
  }
  // The native text field goes at once, before the hide animation starts, rather than when it
  // ends.
  NativeExt::CommonNativeBridge::setTextFieldVisible(false);
  engine::WeakRef<engine::Node> weak(alert);
  ResultPopupLayout::play(kShareAlertLayout, alert, "alert_hide", scene->whileAlive([this, weak] {
    // Unlocking comes before the removal because removing the alert ends the timeline that runs
    // this callback, and with it the captured this.
    unlock(kCancel);
    if (engine::Node* node = weak.get()) node->removeFromParent();
  }));
}

// The name finds the popup in the scene and file supplies its "hide" animation, so the two must
// belong together. The lock keeps a second tap from starting the animation again while the popup
// is leaving.
void ResultButtons::closePopup(int id, const char* name, const char* file) {
  lock(id);
  engine::Node* popup = scene->getChildByName(name);
  if (!popup) {
    unlock(id);
    return;
  }
  ResultPopupLayout::hideAndRemove(file, popup, scene->whileAlive([this, id] { unlock(id); }));
}

void ResultButtons::pushCloseUnlock() { closePopup(kCloseUnlock, "popupUnlock", kUnlockLayout); }
void ResultButtons::pushCloseWarning() { closePopup(kCloseWarning, kWarningName, kWarningLayout); }
void ResultButtons::pushCloseShareIncentive() {
  closePopup(kCloseShareIncentive, "popupShareIncentive", kUnlockLayout);
}
void ResultButtons::pushCloseVideoAdIncentive() {
  closePopup(kCloseVideoAdIncentive, "popupVideoAdIncentive", kUnlockLayout);
}
