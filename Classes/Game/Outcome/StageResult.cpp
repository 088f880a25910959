/*
 * Runs the end of a stage on screen, from the clear or failure popup to the moment its buttons
 * work. A clear records the result first and then shows it: popup animation, new coins, opened
 * area, and last the ad and the buttons, each step starting the next through a callback. A failure
 * shows its popup in three animation segments and leaves the stage records alone. StageOutcome
 * decides, ResultButtons handles taps, and ResultPopupLayout places and animates. Just one result
 * can be started per object.
 */
#include "Game/Outcome/StageResult.h"

#include <cstdio>
#include <utility>

#include "BuildSettings.h"
#include "Game/Outcome/ClearCoinPopup.h"
#include "Game/Outcome/GachaResultTutorial.h"
#include "Game/Outcome/ResultPopupLayout.h"
#include "Manager/GameManager.h"
#include "Native/AMoAdModule.h"
#include "Native/CommonNativeBridge.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SceneVane.h"
#include "Manager/GameRules.h"
#include "SceneBase/SoundManager.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace {
// Last frame of the clear popup's entry. A layout with a shorter timeline skips the entry and the
// sequence goes on.
constexpr int kSuccessEndFrame = 240;
// The failure entry is split at this frame so that its sound starts there.
constexpr int kFailedSoundFrame = 30;
constexpr int kFailedEndFrame = 174;

GameManager& model() { return *GameManager::getInstance(); }

void playFrames(const char* file, engine::Node* popup, int first, int last, std::function<void()> then) {
  ResultPopupLayout::playFrames(file, popup, first, last, std::move(then));
}

// Text for an area reward: 50 gives "50コインプレゼント！".
std::string coinPresentText(int coins) {
  char text[64];
  std::snprintf(text, sizeof text, "%dコインプレゼント！", coins);
  return text;
}
}  // namespace

// The initialisers read this->play because the parameter has been moved from. That needs play to
// be declared before outcome, and outcome before buttons, which keeps a reference to it.
StageResult::StageResult(SceneVane* scene, ButtonVaneAdapter<int>* buttonAdapter, StagePlay play)
    : scene(scene),
      play(std::move(play)),
      outcome(GameManager::getInstance()->getCurrentStage(), this->play.coinStatesAtStart),
      buttons(scene, buttonAdapter, outcome, this->play.playState) {}

// Defaulted here, where ClearCoinPopup is a complete type, as deleting the object held by
// coinPopup requires.
StageResult::~StageResult() = default;

// Asks the play for its coins at each call; without a provider the result is empty, which counts
// as no new coins.
CoinFlags StageResult::currentCoins() const { return play.coinStates ? play.coinStates() : CoinFlags(); }

// Once the coin popup exists it owns the running balance; before that, the value is the one stored
// at the clear.
int StageResult::getCoinBalanceShown() const { return coinPopup ? coinPopup->getCoinBalanceShown() : coinBalanceShown; }

engine::Node* StageResult::findResultPopup() const {
  if (engine::Node* success = scene->getChildByName(kSuccessName)) return success;
  return scene->getChildByName(kFailedName);
}

// Uses opensNextArea, so the caller must have settled it first. newCoinCount later decides whether
// runClearSequence shows the coin popup.
void StageResult::updateUserData() {
  const bool cannonTutorial = play.cannonTutorialActive && play.cannonTutorialActive();
  newCoinCount = outcome.updateUserData(currentCoins(), opensNextArea, cannonTutorial);
  // The model changes at once, while the save follows kSaveDelay later. The lambda fetches the
  // manager itself and captures nothing.
  ResultPopupLayout::runAfter(scene, kSaveDelay, [] { GameManager::getInstance()->saveData(); });
}

// Shared by success and failure: whichever comes first wins, and a later call of either kind is
// logged and dropped. The flag is not cleared in this code.
bool StageResult::startResult(const char* caller) {
  if (resultShown) {
    engine::log("StageResult::%s: the stage's result is already shown; ignored", caller);
    return false;
  }
  resultShown = true;
  return true;
}

void StageResult::showSuccessPopup() {
  if (!startResult("showSuccessPopup")) return;
  SoundManager::playSE("se_clear");
  if (scene->getChildByName("ball") && play.renewBall) play.renewBall();
  engine::Node* popup = ResultPopupLayout::addPopup(scene, kSuccessLayout, kSuccessName);
  fillSuccessPopup(popup);

  // Must be read before updateUserData adds the rewards, because the coin popup counts up from it:
  // a player with 120 coins who found 2 new ones starts at 120.
  coinBalanceShown = model().userStatus.coin;
  // Asked before updateUserData, which marks the area as opened and would make the answer false.
  // The answer is kept in opensNextArea for the unlock popup later on.
  if (outcome.canOpenNextArea()) {
    opensNextArea = true;
    if (StageOutcome::canShowReviewPopup()) {
      model().userReview.canShowPopup = true;
      model().setDirty(UserDataType::kUserReview);
    }
  }
  updateUserData();

  const int characterId = model().userStatus.characterId;
  // Character ids start at 1 and picture numbers at 0, so character 1 uses chara_0.png.
  ResultPopupLayout::setPicture(popup, "//img_success",
                                "game_res/material/illust_success/chara_" + std::to_string(characterId - 1) + ".png");
  registerResultButtons(popup, false);
  // Locked until unlockSuccessPopupButtons, so the player cannot leave while the entry, the coins
  // or the opened area are still being shown.
  for (int id : {ResultButtons::kBack, ResultButtons::kTwitter, ResultButtons::kShare, ResultButtons::kGacha,
                 ResultButtons::kNext, ResultButtons::kMovie}) {
    buttons.lock(id);
  }
  setGachaButton();
  // Before the gacha lesson is done the video block is hidden outright; afterwards the scene's
  // hideMovieButton takes over when no video ad is due.
  if (!SceneVane::isTutorialGachaDone()) {
    CsbUtil::setTargetVisible(popup, "//movie", false);
  } else if (!GameRules::canSatisfyWatchVideoAdCondition()) {
    scene->hideMovieButton(CsbUtil::findTarget(popup, "//movie"));
  }
  CsbUtil::setTargetTouchable(popup, "//front", false);
  // The next button stays visible when the next area is merely closed; a tap then brings the
  // warning with the missing clears.
  if (!outcome.hasNextStage()) CsbUtil::setTargetVisible(popup, "//button_next", false);
  if (SceneVane::isTutorialGacha()) CsbUtil::setTargetVisible(popup, "//tutorial_panel", true);
  // Comes after the fields and blocks are set up and before the first animation frame is played.
  ResultPopupLayout::fitToScreen(popup);
  startSuccessPopupAnimation(scene->whileAlive([this] { runClearSequence(); }));
  sendStageEvent("Clear");
}

void StageResult::fillSuccessPopup(engine::Node* popup) {
  // An empty colour keeps the one in the layout.
  if (!play.stageColor.empty()) CsbUtil::setTargetColor(popup, "//illust_bg", play.stageColor);
  const CurrentStage& stage = outcome.getStage();
  if (outcome.isEventStage()) {
    CsbUtil::setTargetVisible(popup, "//img_stage", false);
    CsbUtil::setTargetVisible(popup, "//label_stage", false);
    CsbUtil::setTargetVisible(popup, "//event_title", true);
    const auto& events = model().stageEvents;
    auto event = events.find(stage.id);
    // An event missing from the master data gives an empty title instead of the layout's sample
    // text.
    CsbUtil::attachText(popup, "//label_event_title", event == events.end() ? std::string() : event->second.name);
  } else {
    CsbUtil::attachText(popup, "//label_stage", std::to_string(stage.id));
  }
  ResultPopupLayout::fillShareBonus(popup);
}

void StageResult::registerResultButtons(engine::Node* popup, bool withRetry) {
  for (int id : {ResultButtons::kBack, ResultButtons::kRetry, ResultButtons::kTwitter, ResultButtons::kShare,
                 ResultButtons::kGacha, ResultButtons::kNext, ResultButtons::kMovie}) {
    // Retry and next exclude each other: a failure binds retry, a clear binds next, and the other
    // buttons are common to both.
    const bool wanted = withRetry ? id != ResultButtons::kNext : id != ResultButtons::kRetry;
    if (wanted) buttons.bind(id, popup);
  }
}

void StageResult::startSuccessPopupAnimation(std::function<void()> done) {
  engine::Node* popup = scene->getChildByName(kSuccessName);
  if (!popup) {
    // Without a popup the sequence still goes on, so the coins and the opened area are shown.
    if (done) done();
    return;
  }
  // The popup stays hidden while frames 0 to 1 put its nodes into their starting pose; otherwise
  // the untouched layout would flash up before the entry.
  popup->setVisible(false);
  engine::WeakRef<engine::Node> weak(popup);
  playFrames(kSuccessLayout, popup, 0, 1, [weak, done] {
    engine::Node* shown = weak.get();
    // A popup removed in the meantime ends the sequence here; done is not called.
    if (!shown) return;
    shown->setVisible(true);
    playFrames(kSuccessLayout, shown, 1, kSuccessEndFrame, done);
  });
}

// The steps after the entry animation: the coin popup if there are new coins, the unlock popup if
// an area opened, then the finish. With neither, finishClearSequence runs straight away.
void StageResult::runClearSequence() {
  auto afterCoins = scene->whileAlive([this] {
    if (opensNextArea) {
      showUnlockPopup(scene->whileAlive([this] { finishClearSequence(); }));
    } else {
      finishClearSequence();
    }
  });
  if (newCoinCount > 0) {
    showCoinPopup(afterCoins);
  } else {
    afterCoins();
  }
}

void StageResult::showCoinPopup(std::function<void()> next) {
  // The coin popup keeps a reference to outcome, so it must not outlive this object, which holds
  // both.
  coinPopup.reset(new ClearCoinPopup(scene, outcome, currentCoins(), coinBalanceShown));
  coinPopup->showCoinPopup(std::move(next));
}

void StageResult::showUnlockPopup(std::function<void()> next) {
  SoundManager::playSE("se_coin_get");
  engine::Node* popup = ResultPopupLayout::addPopup(scene, kUnlockLayout, kUnlockName);
  buttons.bind(ResultButtons::kCloseUnlock, popup);
  const auto& areas = model().areas;
  auto area = areas.find(outcome.nextAreaId());
  // Without a reward the description keeps the layout's own text.
  if (area != areas.end() && area->second.incentiveCoin > 0) {
    CsbUtil::attachText(popup, "//label_description", coinPresentText(area->second.incentiveCoin));
  }
  engine::WeakRef<engine::Node> weak(popup);
  ResultPopupLayout::play(kUnlockLayout, popup, "show", [weak, next] {
    if (engine::Node* shown = weak.get()) CsbUtil::playCsbAnimation(kUnlockLayout, shown, "loop", true, nullptr);
    // Goes on when "show" has ended, not when the player closes the popup, so the result's buttons
    // are freed behind it while it keeps looping.
    if (next) next();
  });
}

void StageResult::finishClearSequence() {
  showInterstitialAdInResultPopup();
  // Unlocking does not depend on the popup being found, unlike the block animations and the gacha
  // lesson below.
  unlockSuccessPopupButtons();
  engine::Node* popup = scene->getChildByName(kSuccessName);
  if (!popup) return;
  ResultPopupLayout::loopButtonBlocks(popup);
  if (SceneVane::isTutorialGacha()) GachaResultTutorial::show(scene, popup);
}

void StageResult::unlockSuccessPopupButtons() {
  buttons.unlock(ResultButtons::kGacha);
  // During the gacha lesson the gacha button is the one way on; the rest stay locked.
  if (SceneVane::isTutorialGacha()) return;
  for (int id : {ResultButtons::kBack, ResultButtons::kNext, ResultButtons::kTwitter, ResultButtons::kShare,
                 ResultButtons::kMovie}) {
    buttons.unlock(id);
  }
}

// Unlike a clear, this neither calls updateUserData nor locks the buttons during the entry.
void StageResult::showFailedPopup() {
  if (!startResult("showFailedPopup")) return;
  engine::Node* popup = ResultPopupLayout::addPopup(scene, kFailedLayout, kFailedName);
  CsbUtil::attachText(popup, "//label_stage", std::to_string(outcome.getStage().id));
  ResultPopupLayout::fillShareBonus(popup);
  registerResultButtons(popup, true);
  CsbUtil::setTargetVisible(popup, "//button_next", false);
  CsbUtil::setTargetVisible(popup, "//button_retry", true);
  setGachaButton();
  if (!GameRules::canSatisfyWatchVideoAdCondition()) scene->hideMovieButton(CsbUtil::findTarget(popup, "//movie"));
  // Has to follow setGachaButton, which may have made the gacha block visible again.
  if (!SceneVane::isTutorialGachaDone()) {
    CsbUtil::setTargetVisible(popup, "//movie", false);
    CsbUtil::setTargetVisible(popup, "//gacha", false);
  }
  ResultPopupLayout::fitToScreen(popup);

  popup->setVisible(false);
  engine::WeakRef<engine::Node> weak(popup);
  auto finish = scene->whileAlive([this] { finishFailedPopup(); });
  // Three segments: frames 0 to 1 hidden, 1 to 30 visible, then the sound and 30 to 174. Each one
  // looks the popup up again through the weak reference and stops if it is gone.
  playFrames(kFailedLayout, popup, 0, 1, [weak, finish] {
    engine::Node* shown = weak.get();
    if (!shown) return;
    shown->setVisible(true);
    playFrames(kFailedLayout, shown, 1, kFailedSoundFrame, [weak, finish] {
      engine::Node* still = weak.get();
      if (!still) return;
      SoundManager::playSE("se_gameover");
      playFrames(kFailedLayout, still, kFailedSoundFrame, kFailedEndFrame, finish);
    });
  });
  sendStageEvent("Failed");
}

void StageResult::finishFailedPopup() {
  showInterstitialAdInResultPopup();
  scene->showIconAd();
  if (engine::Node* popup = scene->getChildByName(kFailedName)) ResultPopupLayout::loopButtonBlocks(popup);
}

// Finds the popup by name, so it has no effect before addPopup. The block shows when the player
// can pay for a gacha and no stage tutorial is running.
void StageResult::setGachaButton() {
  engine::Node* popup = findResultPopup();
  if (!popup) return;
  if (outcome.isStageTutorialRunning() || !GameRules::hasEnoughGachaCoin()) {
    CsbUtil::setTargetVisible(popup, "//gacha", false);
    return;
  }
  CsbUtil::setTargetVisible(popup, "//gacha", true);
  CsbUtil::setTargetVisible(popup, "//event_badge", GameRules::hasInSessionGachaEvent());
}

void StageResult::showInterstitialAdInResultPopup() {
  // Counted for each finished result, clear or failure, whether or not an ad follows, and before
  // the condition is asked so that it can include this one.
  ++model().userStatus.interstitialAdCountResultPopup;
  model().setDirty(UserDataType::kUserStatus);
  if (GameRules::canSatisfyInterstitialAdCondition(InterStitialAdType::kResultPopup)) {
    NativeExt::AMoAdModule::showInterstitialAd(build_settings::kAmoadResultSlot);
  }
}

void StageResult::sendStageEvent(const char* action) const {
  // The category joins kind and id, such as "Stage12" or "EventStage3"; 48 characters are enough
  // for the longer word and any int.
  char category[48];
  std::snprintf(category, sizeof category, "%s%d", outcome.isEventStage() ? "EventStage" : "Stage",
                outcome.getStage().id);
  NativeExt::CommonNativeBridge::sendEvent(category, action, "", 1);
}
