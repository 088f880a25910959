#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Game/Outcome/ResultButtons.h"
#include "Game/Outcome/StageOutcome.h"
#include "Manager/UserRecords.h"
#include "SceneBase/ButtonVaneAdapter.h"

class SceneVane;
class ClearCoinPopup;
namespace engine {
class Node;
}

// What the result needs from the level-play scene. Functions left empty read as: the play is
// over, no coin was collected, no cannon tutorial, no ball to renew.
struct StagePlay {
  CoinFlags coinStatesAtStart;            // the user record's coins when the scene was built
  std::function<CoinFlags()> coinStates;  // the coins collected so far
  std::function<int()> playState;         // 0 drawing, 1 ball out, 2 finished
  std::function<bool()> cannonTutorialActive;
  std::function<void()> renewBall;  // a fresh ball with a fresh body where the old one is
  std::string stageColor;           // "#RRGGBB" of the stage's area
};

// The end of a stage on the level-play scene: the clear recorded once, the success popup with
// its coin and unlock sequence, the failure popup, their buttons and the result interstitial.
// Owned by the scene it is built with; the stage is GameManager's current stage at that time.
class StageResult {
 public:
  static constexpr const char* kSuccessLayout = "game_popup_success.csb";
  static constexpr const char* kSuccessName = "popupSuccess";
  static constexpr const char* kFailedLayout = "game_popup_failed.csb";
  static constexpr const char* kFailedName = "popupFailed";
  static constexpr const char* kUnlockLayout = "game_popup_unlock.csb";
  static constexpr const char* kUnlockName = "popupUnlock";
  // Seconds between recording a clear and saving it.
  static constexpr float kSaveDelay = 0.01f;

  StageResult(SceneVane* scene, ButtonVaneAdapter<int>* buttons, StagePlay play);
  ~StageResult();

  // Called once by the play loop with the play state already finished; a second result of
  // either kind is ignored (logged), so that a clear is never recorded twice.
  void showSuccessPopup();
  void startSuccessPopupAnimation(std::function<void()> done);
  void showFailedPopup();
  void showCoinPopup(std::function<void()> next);
  void showUnlockPopup(std::function<void()> next);
  void unlockSuccessPopupButtons();
  void setGachaButton();
  void showInterstitialAdInResultPopup();

  // Records the clear (coins, next area, stage, tutorial progress) and saves shortly after.
  void updateUserData();

  // The retry button: counts toward the retry ad only while the ball is still out.
  void pushRetry() { buttons.pushRetry(); }
  void countRetryFromNavigation() { buttons.countRetryFromNavigation(); }
  // Registers a result or popup button (ResultButtons::Id) on its node under root.
  bool bindButton(int id, engine::Node* root) { return buttons.bind(id, root); }
  ResultButtons& getButtons() { return buttons; }

  const StageOutcome& getOutcome() const { return outcome; }
  int getNewCoinCount() const { return newCoinCount; }
  bool getOpensNextArea() const { return opensNextArea; }
  int getCoinBalanceShown() const;
  // The result popup on the scene: success, else failure, else null.
  engine::Node* findResultPopup() const;

 private:
  void fillSuccessPopup(engine::Node* popup);
  void registerResultButtons(engine::Node* popup, bool withRetry);
  void runClearSequence();
  void finishClearSequence();
  void finishFailedPopup();
  void sendStageEvent(const char* action) const;
  // False (logged) when a result has been shown already.
  bool startResult(const char* caller);
  CoinFlags currentCoins() const;

  SceneVane* scene;
  StagePlay play;
  StageOutcome outcome;
  ResultButtons buttons;
  std::unique_ptr<ClearCoinPopup> coinPopup;
  int newCoinCount = 0;
  bool opensNextArea = false;
  bool resultShown = false;
  int coinBalanceShown = 0;
};
