#pragma once
#include <functional>
#include <string>

#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"

class StageOutcome;
namespace engine {
class Node;
}

// The buttons of the result screens and of the popups over them, by their number in the
// scene's button registry. Every handler locks its own button first.
class ResultButtons {
 public:
  enum Id {
    kCancel = 0,
    kCloseShareIncentive = 1,
    kCloseUnlock = 2,
    kCloseVideoAdIncentive = 3,
    kCloseWarning = 4,
    kGacha = 7,
    kRetry = 8,
    kMovie = 10,
    kNext = 11,
    kSend = 13,
    kShare = 14,
    kBack = 16,
    kTwitter = 19,
  };
  static constexpr const char* kWarningLayout = "common_popup.csb";
  static constexpr const char* kWarningName = "popupWarning";
  static constexpr const char* kShareAlertLayout = "common_share_alert.csb";
  static constexpr const char* kShareAlertName = "common_share_alert";
  static constexpr float kMovieRelockSeconds = 5.f;

  // `playState`: the scene's play state (2 once the stage is over).
  ResultButtons(SceneVane* scene, ButtonVaneAdapter<int>* buttons, const StageOutcome& outcome,
                std::function<int()> playState);

  // Registers button `id` on its node under root with its handler; false without that node.
  bool bind(int id, engine::Node* root);
  void lock(int id) { buttons->lockButton(id, true, false); }
  void unlock(int id) { buttons->unlockButton(id); }

  void pushNextStage();
  void pushRetry();
  // A retry from the navigation bar while the ball is still out counts toward the retry ad.
  void countRetryFromNavigation();
  void pushStageSelect();
  void pushGacha();
  void pushMovie();
  void pushTweet();
  void pushShare();
  void pushSendTwitter();
  void pushSendFacebook();
  void pushCancel();
  void pushCloseUnlock();
  void pushCloseWarning();
  void pushCloseShareIncentive();
  void pushCloseVideoAdIncentive();

 private:
  void share(int id, SceneVane::ShareType type);
  void showWarning();
  // Locks id, plays "hide" of `file` on the popup and removes it; unlocks id afterwards.
  void closePopup(int id, const char* name, const char* file);

  SceneVane* scene;
  ButtonVaneAdapter<int>* buttons;
  const StageOutcome& outcome;
  std::function<int()> playState;
};
