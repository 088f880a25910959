#pragma once

namespace engine {
class Director;
class Node;
}  // namespace engine

// The screen shapes the game is laid out for. The design is 960 points wide and 1704 high (9:16);
// the visible height follows the window from 1280 (3:4) to 2240 (9:21), and a window outside
// that range shows the nearest shape with bars. Screens shorter than the design move some nodes
// (the short-screen rule); taller ones extend their backgrounds and keep their headers at the top.
class ScreenShape {
 public:
  static constexpr float kDesignWidth = 960;
  static constexpr float kDesignHeight = 1704;
  static constexpr float kShortestHeight = 1280;
  static constexpr float kTallestHeight = 2240;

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
  // its headers (nodes named "..._header") and "banner_panel" move to the top. Nothing on other
  // screens.
  static void fillExtraHeight(engine::Node* layout);
};
