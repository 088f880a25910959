#pragma once
#include <string>

#include "base/Geometry.h"

namespace engine {
class Node;
}
class GameScene;

// The overlays that teach the first stages and the first cannon: a text panel
// ("tutorialLayer"), a pointing hand ("tutorialHand") and arrows ("tutorialArrow"), shown and
// removed as the player touches, drops and shoots. The cannon tutorial counts its steps in the
// scene's cannonTutorialStep.
class StageTutorial {
 public:
  static constexpr int kOverlayDepth = 10;
  static constexpr float kArrowFlipBelowY = 450.0f;
  static constexpr float kSlimContentsDrop = 133.0f;
  static constexpr float kMinTravel = 1.0f;

  explicit StageTutorial(GameScene& scene);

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

 private:
  bool handMayAppear(float travel) const;

  GameScene& scene;
};
