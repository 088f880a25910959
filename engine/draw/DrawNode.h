#pragma once
#include <vector>

#include "render/RenderBackend.h"
#include "render/Renderer.h"
#include "scene/Node.h"

namespace engine {

// Blend factors as layout files and game code name them; only the pairs the backends can
// draw are accepted (see blendFuncFromFactors).
enum class BlendFactor { kZero, kOne, kSrcColor, kSrcAlpha, kOneMinusSrcAlpha, kDstColor };

// Shapes in node space: segments with round ends, filled polygons with an outline, dots.
// Everything is drawn in one batch with the node's blend function.
class DrawNode : public Node {
 public:
  static DrawNode* create();
  std::string getDescription() const override { return "DrawNode"; }

  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  // Any simple polygon (concave too); outline of `borderWidth` when above zero.
  void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawDot(const Vec2& position, float radius, const Color4F& color);
  void clear();

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }
  size_t getVertexCount() const { return vertices_.size(); }

  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 private:
  void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
  std::vector<Vertex> vertices_;  // node space, three per triangle
  std::vector<Vertex> scratch_;
  std::vector<int> indices_;
  BlendFunc blend_ = BlendFunc::kAlpha;
};

// kMultiply for (zero, source colour) and (destination colour, zero); kAdditive for
// (source alpha, one) and (one, one); kNone for (one, zero); kAlpha otherwise.
BlendFunc blendFuncFromFactors(BlendFactor source, BlendFactor destination);

}  // namespace engine
