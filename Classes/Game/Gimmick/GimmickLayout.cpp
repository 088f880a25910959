#include "Game/Gimmick/GimmickLayout.h"

#include "Manager/GameManager.h"
#include "SceneBase/CsbUtil.h"
#include "base/Log.h"
#include "layout/ActionTimeline.h"
#include "layout/LayoutReader.h"
#include "particles/ParticleSystem.h"
#include "scene/Node.h"

// The file's bytes come from the model's layout cache, read once per run; the reader keeps the
// parsed form, so later gimmicks of the kind are built without reading or parsing.
engine::Node* GimmickLayout::instantiate(const std::string& layoutFile, const std::string& kind) {
  engine::LayoutReader& reader = engine::LayoutReader::getInstance();
  if (!reader.isCached(layoutFile)) {
    const engine::Bytes& bytes = GameManager::getInstance()->getCachedCsbBytes(layoutFile);
    std::string error = "no such file";
    if (bytes.empty() || !reader.loadFromString(std::string(bytes.begin(), bytes.end()), layoutFile, &error)) {
      engine::log("Gimmick %s: layout \"%s\" unavailable (%s); drawn empty", kind.c_str(), layoutFile.c_str(),
                  error.c_str());
      return engine::Node::create();
    }
  }
  return reader.createNode(layoutFile);
}

void GimmickLayout::play(const std::string& layoutFile, engine::Node* node, const std::string& animation, bool loop,
                         std::function<void()> onLastFrame) {
  CsbUtil::playCsbAnimation(layoutFile, node, animation, loop, std::move(onLastFrame));
}

void GimmickLayout::playFrames(const std::string& layoutFile, engine::Node* node, int startFrame, int endFrame) {
  if (!node) return;
  engine::ActionTimeline* timeline = engine::LayoutReader::getInstance().createTimeline(layoutFile);
  timeline->gotoFrameAndPlay(startFrame, endFrame, false);
  node->runAction(timeline);
}

engine::ParticleSystem* GimmickLayout::findParticles(engine::Node* root) {
  return dynamic_cast<engine::ParticleSystem*>(CsbUtil::findTarget(root, "//particle"));
}
