#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// How gimmicks get their look from layout files and play their timelines.
class GimmickLayout {
 public:
  // A new instance of the layout file; an empty node (and a log line naming the file) when the
  // file cannot be built.
  static engine::Node* instantiate(const std::string& layoutFile);
  // Replaces the node's animation with `animation` of the file.
  static void play(const std::string& layoutFile, engine::Node* node, const std::string& animation, bool loop,
                   std::function<void()> onLastFrame = nullptr);
  // Runs a second timeline over [startFrame, endFrame] once, beside the one already playing.
  static void playFrames(const std::string& layoutFile, engine::Node* node, int startFrame, int endFrame);
  // The first node at "//particle" under root when it is a particle emitter, else nullptr.
  static engine::ParticleSystem* findParticles(engine::Node* root);
};
