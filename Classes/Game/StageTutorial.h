#pragma once
#include <string>

#include "base/Geometry.h"

namespace engine {
class Node;
}
struct PlayField;

// The overlays that teach the first stages and the first cannon: a text panel
// ("tutorialLayer"), a pointing hand ("tutorialHand") and arrows ("tutorialArrow") on the
// play's layer, shown and removed as the player touches, drops and shoots.
class StageTutorial {
 public:
  static constexpr int kOverlayDepth = 10;
  static constexpr float kArrowFlipBelowY = 450.0f;
  static constexpr float kSlimContentsDrop = 133.0f;
  static constexpr float kMinTravel = 1.0f;

  // The cannon tutorial's steps, in the order the player walks them.
  enum class CannonStep {
    kOff,             // no cannon tutorial in this play
    kPanel,           // the panel explains the cannon
    kPanelDismissed,  // the first touch took the panel away
    kDrawing,         // a second touch began
    kHandAtDrop,      // a stroke ended; the hand points at the drop button
    kDropped,         // the ball is out
    kShootPanel,      // the ball is in the cannon; the panel explains the shot
    kHandAtShoot,     // the panel went; the hand points at the shoot button
    kShot,            // the ball was shot
  };

  StageTutorial(engine::Node* layer, const PlayField& field);

  // In a stage tutorial: the normal stage 1, 2 or 3 while the progress says it is due.
  bool isInStageTutorial() const;
  // Scene set-up: the panel of a stage tutorial that is due.
  void showStageTutorial();
  // A cannon was added to the stage.
  void onCannonAdded(const engine::Vec2& cannonPosition);
  void onTouchBegan();
  // `travel`: distance between the touch's start and its previous location.
  void onTouchEnded(float travel);
  void onDrop();
  void onBallEnteredCannon();
  void onShoot();

  // The panel with `file` and the word `key`: "show" then "loop".
  void showLayer(const std::string& file, const std::string& key);
  // The panel plays "hide" and is removed.
  void hideLayer();
  // The hand pointing at the navigation's drop button.
  void addHand();
  void setHandVisible(bool visible);
  engine::Node* getLayer() const;
  engine::Node* getHand() const;
  int countArrows() const;
  CannonStep getCannonStep() const { return cannonStep; }
  bool isCannonTutorialActive() const { return cannonStep != CannonStep::kOff; }
  // The layout file of the panel shown last.
  const std::string& getLayoutFile() const { return layoutFile; }

 private:
  bool handMayAppear(float travel) const;
  bool isAt(CannonStep step) const { return cannonStep == step; }

  engine::Node* layer;
  const PlayField& field;
  CannonStep cannonStep = CannonStep::kOff;
  std::string layoutFile;
};
