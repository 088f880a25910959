#pragma once
#include <initializer_list>
#include <vector>

namespace engine {
class Director;
class Node;
}  // namespace engine

// The screen shapes the game is laid out for. The design is 960 points wide and 1704 high (9:16);
// the visible height follows the window from 1440 (2:3: the short play field, 227 + 1056, with
// the character above it) to 2240 (9:21), and a window outside that range shows the nearest
// shape with bars. Screens shorter than the design move some nodes
// (the short-screen rule); taller ones extend their backgrounds and keep their headers at the top.
class ScreenShape {
 public:
  static constexpr float kDesignWidth = 960;
  static constexpr float kDesignHeight = 1704;
  static constexpr float kShortestHeight = 1440;
  static constexpr float kTallestHeight = 2240;
  // The banner strip along the bottom edge.
  static constexpr float kBannerHeight = 150;

  // The design size and the range of shapes onto the director.
  static void applyTo(engine::Director* director);

  static float visibleHeight();
  static float designHeight();
  // Shorter than the design height.
  static bool isShort();
  // How much shorter than the design (0 when it is not).
  static float shortfall();
  // Where the design's top edge lies relative to the screen's top: negative on short screens,
  // positive on tall ones. A node held to the top moves by it.
  static float topOffset();

  // On a tall screen: the layout's full-screen pictures grow to cover the visible height and
  // its headers (nodes named "..._header") and "banner_panel" move to the top. On any screen:
  // the level's stage information ("stage_info", "stage_info_event") keeps its place under the
  // top edge.
  static void fillExtraHeight(engine::Node* layout);

  // Where a screen has too little height for a group of nodes (direct children of `parent`,
  // by name; measured by what they show now, so effects waiting at opacity 0 do not count): the
  // group is scaled, uniformly and about its middle, to fit between the design
  // heights `bottom` and `top` (world points), and moved inside them. The nodes move into one
  // new child of `parent` that holds the scale, so their own animations keep running. Nothing
  // happens when the group already fits. Returns the scale applied (1: none).
  static float fitBetween(engine::Node* parent, std::initializer_list<const char*> names, float bottom, float top);
  // A popup's parts (all but its full-screen shade) fitted the same way between the banner and
  // the screen's top edge. Call before the popup's animation starts (it measures them at rest).
  static float fitPopup(engine::Node* popup);
  // The world box of what `node` shows (itself and its shown descendants); false when empty.
  // Full-screen shades (a popup's "popup_shade" or "front") are left out.
  static bool shownBox(engine::Node* node, float& bottom, float& top);

 private:
  static float fitGroup(engine::Node* parent, const std::vector<engine::Node*>& group, float bottom, float top,
                        bool transparentToo);
};
