#pragma once
#include "base/Geometry.h"
#include "scene/Scene.h"

namespace engine {
class LayerColor;
class Text;
}  // namespace engine

// The first screen until the start-up flow exists: a panel that answers taps.
class PlaceholderScene : public engine::Scene {
 public:
  static engine::Scene* createScene();
  bool init() override;
  std::string getDescription() const override { return "PlaceholderScene"; }
  int getTapCount() const { return taps_; }

 private:
  void addShellButtons(const engine::Size& size);
  engine::LayerColor* button_ = nullptr;
  engine::Text* counter_ = nullptr;
  engine::Text* shellAnswer_ = nullptr;
  int taps_ = 0;
};
