#include "draw/DrawNode.h"

#include <cmath>

#include "render/PolygonClipper.h"

namespace engine {

namespace {
Color4B toBytes(const Color4F& c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::fmax(0.f, std::fmin(1.f, v)) * 255)); };
  return Color4B(b(c.r), b(c.g), b(c.b), b(c.a));
}
constexpr float kPi = 3.14159265f;
}  // namespace

DrawNode* DrawNode::create() { return createRef<DrawNode>(); }

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
  const Color4B bytes = toBytes(color);
  for (const Vec2& p : {a, b, c}) vertices_.push_back(Vertex{p, bytes, 0, 0});
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  const int segments = std::max(8, static_cast<int>(radius));
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    addTriangle(position, position + Vec2(std::cos(a0), std::sin(a0)) * radius,
                position + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
  }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  const Vec2 n = Vec2(from.y - to.y, to.x - from.x).getNormalized() * radius;
  if (n.lengthSquared() > 0) {
    addTriangle(from + n, from - n, to - n, color);
    addTriangle(from + n, to - n, to + n, color);
  }
  if (radius > 1) {
    drawDot(from, radius, color);
    drawDot(to, radius, color);
  }
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
  if (fill.a > 0) {
    const std::vector<Vec2> triangles = PolygonClipper::triangulate(points);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) addTriangle(triangles[i], triangles[i + 1], triangles[i + 2], fill);
  }
  if (borderWidth > 0 && border.a > 0 && points.size() >= 2) {
    for (size_t i = 0; i < points.size(); ++i) drawSegment(points[i], points[(i + 1) % points.size()], borderWidth / 2, border);
  }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  drawPolygon({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, color, 0, color);
}

void DrawNode::clear() { vertices_.clear(); }

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  if (vertices_.empty()) return;
  scratch_.resize(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const Vertex& v = vertices_[i];
    scratch_[i] = Vertex{transform.apply(v.position),
                         Color4B(uint8_t(v.color.r * color.r / 255), uint8_t(v.color.g * color.g / 255),
                                 uint8_t(v.color.b * color.b / 255), uint8_t(v.color.a * opacity / 255)),
                         0, 0};
  }
  if (indices_.size() != vertices_.size()) {
    indices_.resize(vertices_.size());
    for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
  }
  renderer.drawTriangles(nullptr, scratch_.data(), static_cast<int>(scratch_.size()), indices_.data(),
                         static_cast<int>(indices_.size()), blend_);
}

BlendFunc blendFuncFromFactors(BlendFactor source, BlendFactor destination) {
  using F = BlendFactor;
  if ((source == F::kZero && destination == F::kSrcColor) || (source == F::kDstColor && destination == F::kZero))
    return BlendFunc::kMultiply;
  if ((source == F::kSrcAlpha || source == F::kOne) && destination == F::kOne) return BlendFunc::kAdditive;
  if (source == F::kOne && destination == F::kZero) return BlendFunc::kNone;
  return BlendFunc::kAlpha;
}

}  // namespace engine
