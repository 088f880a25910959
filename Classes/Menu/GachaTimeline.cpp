/*
 * Plays the draw animation in two halves, so that the jingle starts exactly at the joint between
 * them. play runs from the start frame to the sound frame, sounds the jingle and runs on to the
 * end frame, where the caller's onEnd follows.
 */
#include "Menu/GachaTimeline.h"

#include <algorithm>

#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "SceneBase/SoundManager.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "scene/Node.h"

int GachaTimeline::soundFrame() {
  // A missing parameter reads as 0 and is raised to 80; a value of 600 is lowered to 575.
  const int frame = static_cast<int>(GameManager::getInstance()->parameterNumbers["gacha_se_frame"]);
  const int kept = std::clamp(frame, kStartFrame, kEndFrame);
  if (kept != frame) engine::log("GachaTimeline: gacha_se_frame %d is outside the draw; using %d", frame, kept);
  return kept;
}

void GachaTimeline::play(engine::Node* layout, std::function<void()> onEnd) {
  if (!layout) return;
  const int seFrame = soundFrame();
  engine::WeakRef<engine::Node> weak(layout);
  CsbUtil::playCsbAnimationByFrame(kLayout, layout, kStartFrame, seFrame, false, [weak, seFrame, onEnd] {
    // The layout may be gone by the joint; then there is no jingle, no second half and no onEnd.
    engine::Node* node = weak.get();
    if (!node) return;
    SoundManager::playSE(kJingle);
    CsbUtil::playCsbAnimationByFrame(kLayout, node, seFrame, kEndFrame, false, onEnd);
  });
}
