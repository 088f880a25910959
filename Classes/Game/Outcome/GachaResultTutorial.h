#pragma once

class SceneVane;
namespace engine {
class Node;
}

// The gacha lesson on the result screen after stage 3: a text panel at the top and a hand
// pointing at the popup's gacha button.
class GachaResultTutorial {
 public:
  static constexpr const char* kDialogLayout = "tutorial_dialog_upper.csb";
  static constexpr const char* kDialogName = "tutorialDialog";
  static constexpr const char* kHandLayout = "tutorial_hand.csb";
  static constexpr const char* kHandName = "tutorialHand";
  static constexpr const char* kTextKey = "tutorial_stage3_clear";

  static void show(SceneVane* scene, engine::Node* popup);
};
