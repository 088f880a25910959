#pragma once
#include <functional>

namespace engine {
class Node;
}

// The long draw of "gacha_scene.csb": the handle turns from frame 80, the jingle starts at the
// sound frame, the capsule drops, opens in a flash, and the rays hold until frame 575, where
// the result popup takes over.
class GachaTimeline {
 public:
  static constexpr const char* kLayout = "gacha_scene.csb";
  static constexpr int kStartFrame = 80;
  static constexpr int kEndFrame = 575;
  static constexpr const char* kJingle = "se_gacha_gingle";

  // The parameter "gacha_se_frame", kept inside the draw so that both halves play.
  static int soundFrame();
  // Plays the draw on the scene layout; onEnd runs at its last frame. Both callbacks belong to
  // an action of `layout` and end with it.
  static void play(engine::Node* layout, std::function<void()> onEnd);
};
