#pragma once
#include <functional>
#include <string>

class SceneVane;
namespace engine {
class Node;
}

// Placement and shared fields of the result popups (success, failure, coins, warning): each is
// a child of the scene at depth 9, centred in the window.
class ResultPopupLayout {
 public:
  static constexpr int kPopupDepth = 9;
  static constexpr const char* kButtonGachaLayout = "game_popup_button_gacha.csb";
  static constexpr const char* kButtonMovieLayout = "game_popup_button_movie.csb";

  // A new tree of `file` from the model's layout cache added to the scene as a popup (see
  // SceneVane::addPopup); never null (a missing layout gives an empty node, logged by the
  // cache; a name already shown gives that popup). An empty name leaves it unnamed.
  static engine::Node* addPopup(SceneVane* scene, const std::string& file, const std::string& name);
  // The share bonus line: the bonus coins, or "//share_bg" hidden when no bonus is due today.
  static void fillShareBonus(engine::Node* popup);
  // The video and gacha blocks just above the navigation bar, the card in the height above them
  // (moved, and scaled down where the screen is too short for it).
  static void fitToScreen(engine::Node* popup);
  // The video and gacha blocks pulse for ever.
  static void loopButtonBlocks(engine::Node* popup);
  // A sprite's or an image view's picture.
  static void setPicture(engine::Node* root, const std::string& path, const std::string& file);
  // fn after `seconds`, through an action of the scene (it dies with the scene).
  static void runAfter(SceneVane* scene, float seconds, std::function<void()> fn);
  // Plays animation `name` of `file` once on node, then `then`. A missing node, or a file
  // without that animation (or too short for the frames), runs `then` at once, logged, so that
  // a sequence never stalls on a broken layout.
  static void play(const std::string& file, engine::Node* node, const std::string& name, std::function<void()> then);
  static void playFrames(const std::string& file, engine::Node* node, int first, int last, std::function<void()> then);
  // Plays "hide" of `file` on the popup, then removes it and runs `after`.
  static void hideAndRemove(const std::string& file, engine::Node* popup, std::function<void()> after);
  static bool isShortScreen();
};
