#pragma once
#include <vector>

#include "scene/Node.h"

namespace engine {

// Shows its children only inside a stencil polygon (node space, any simple outline).
// The stencil polygon is solid (alpha 1 everywhere), so it passes every alpha threshold:
// the threshold is kept for layouts and callers but does not change what shows.
class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(const std::vector<Vec2>& stencil);
  std::string getDescription() const override { return "ClippingNode"; }

  void setStencilPolygon(const std::vector<Vec2>& polygon) { stencil_ = polygon; }
  const std::vector<Vec2>& getStencilPolygon() const { return stencil_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }
  // Inverted: children show outside the stencil instead (not supported: drawn unclipped).
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }

  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
             const Color3B& parentColor) override;

 private:
  std::vector<Vec2> stencil_;
  float alphaThreshold_ = 1;
  bool inverted_ = false;
};

}  // namespace engine
