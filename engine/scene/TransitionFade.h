#pragma once
#include "scene/Scene.h"

namespace engine {

// Fades the outgoing scene to a colour over the first half, and the incoming scene in from it
// over the second half; then the incoming scene runs on its own. Touches are off meanwhile.
class TransitionFade : public Scene {
 public:
  static TransitionFade* create(float duration, Scene* inScene, const Color3B& color = Color3B::BLACK);
  ~TransitionFade() override;
  std::string getDescription() const override { return "TransitionFade"; }
  std::string getSceneClassName() const override { return "TransitionFade"; }
  Scene* getInScene() const { return inScene_; }
  void setOutScene(Scene* scene);
  // 0 (nothing covered) to 1 (fully covered).
  float getCoverage() const;
  // The shown scene's colour, faded as the scene is.
  Color4B getBackgroundColor() const override;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
             const Color3B& parentColor) override;

 private:
  TransitionFade() = default;
  void finish();
  float duration_ = 1.f;
  float elapsed_ = 0.f;
  bool finished_ = false;
  Scene* inScene_ = nullptr;
  Scene* outScene_ = nullptr;
  Color3B color_;
};

}  // namespace engine
