#pragma once

namespace engine {
class Node;
}

// The face of flying and moving enemies: their layout shows one of three face texts.
class EnemyFace {
 public:
  static const char* const kLayout;
  // Keeps the text "//enemy_text_" + k, k = lrand48() mod 3, and hides the other two.
  static void chooseFaceText(engine::Node* enemyNode);
  // Runs a second timeline of the layout that plays frame 0 to frame 0 once.
  static void applyFirstFrame(engine::Node* enemyNode);
};
