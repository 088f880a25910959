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
// Everything is drawn in the order it was added, with the node's blend function. Segments are
// kept as segments: a backend that fills them itself gets them as such (a few floats each, so
// thousands stay cheap), any other backend gets their triangles, made once when first needed.
// Adding a shape never touches the shapes before it.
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
  // Triangle vertices of the polygons and dots (segments are counted apart).
  size_t getVertexCount() const { return vertices_.size(); }
  size_t getSegmentCount() const { return segments_.size(); }

  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 private:
  // Consecutive shapes of one kind: [begin, end) of vertices_ or of segments_.
  struct Run {
    bool segments;
    size_t begin, end;
  };
  void extendRun(bool segments, size_t begin, size_t end);
  void tessellateSegments();
  void drawVertices(Renderer& renderer, const Vertex* vertices, size_t count, const AffineTransform& transform,
                    uint8_t opacity, const Color3B& color);
  void drawSegmentRun(Renderer& renderer, const Run& run, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color);

  std::vector<Vertex> vertices_;   // node space, three per triangle
  std::vector<Segment> segments_;  // node space
  std::vector<Run> runs_;
  std::vector<Vertex> segmentVertices_;   // segments_ as triangles, made up to segmentVertexEnd_.size()
  std::vector<size_t> segmentVertexEnd_;  // where each segment's triangles end in segmentVertices_
  std::vector<Vertex> scratch_;
  std::vector<Segment> segmentScratch_;
  std::vector<int> indices_;  // 0, 1, 2, ...: as long as the longest run drawn so far
  BlendFunc blend_ = BlendFunc::kAlpha;
};

// kMultiply for (zero, source colour) and (destination colour, zero); kAdditive for
// (source alpha, one) and (one, one); kNone for (one, zero); kAlpha otherwise.
BlendFunc blendFuncFromFactors(BlendFactor source, BlendFactor destination);

}  // namespace engine
