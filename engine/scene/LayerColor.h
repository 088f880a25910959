#pragma once
#include "scene/Node.h"

namespace engine {

// A solid rectangle covering its content size (the whole design area by default).
class LayerColor : public Node {
 public:
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  std::string getDescription() const override { return "LayerColor"; }
  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;
  bool init() override { return true; }

 public:
  LayerColor() = default;

 protected:
};

}  // namespace engine
