/*
 * Connects gimmicks to the layout files: nodes come from the game manager's cache, and named
 * animations go through CsbUtil. playFrames instead creates its own timeline and adds it to the
 * node's actions.
 */
#include "Game/Gimmick/GimmickLayout.h"

#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "base/Log.h"
#include "layout/ActionTimeline.h"
#include "layout/LayoutReader.h"
#include "particles/ParticleSystem.h"
#include "scene/Node.h"

// Built from the model's layout cache: each file is read and parsed once per run.
engine::Node* GimmickLayout::instantiate(const std::string& layoutFile) {
  return GameManager::getInstance()->getNodeFromCachedCsbData(layoutFile);
}

void GimmickLayout::play(const std::string& layoutFile, engine::Node* node, const std::string& animation, bool loop,
                         std::function<void()> onLastFrame) {
  CsbUtil::playCsbAnimation(layoutFile, node, animation, loop, std::move(onLastFrame));
}

void GimmickLayout::playFrames(const std::string& layoutFile, engine::Node* node, int startFrame, int endFrame) {
  // A null node is ignored before a timeline is created for it.
  if (!node) return;
  engine::ActionTimeline* timeline = engine::LayoutReader::getInstance().createTimeline(layoutFile);
  // The final false turns looping off, so the range plays a single time.
  timeline->gotoFrameAndPlay(startFrame, endFrame, false);
  node->runAction(timeline);
}

engine::ParticleSystem* GimmickLayout::findParticles(engine::Node* root) {
  // The cast yields nullptr both for a null result and for a node of another class.
  return dynamic_cast<engine::ParticleSystem*>(CsbUtil::findTarget(root, "//particle"));
}
