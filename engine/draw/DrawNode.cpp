/*
 * Collects shapes in node space and replays them in the order they were added. Polygons and dots
 * become triangles in vertices_ at once, while segments stay whole in segments_; runs_ records how
 * the two kinds alternate. For each run, draw sends either triangles or segments to the renderer,
 * transformed and tinted into scratch buffers, so the stored shapes stay as they were for the next
 * frame.
 */
#include "draw/DrawNode.h"

#include <cmath>

#include "render/PolygonClipper.h"

namespace engine {

namespace {
Color4B toBytes(const Color4F& c) {
  // Clamped before scaling, since a value outside 0 to 1 would not fit the byte: 0.5 gives 128 and
  // 1.7 gives 255.
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::fmax(0.f, std::fmin(1.f, v)) * 255)); };
  return Color4B(b(c.r), b(c.g), b(c.b), b(c.a));
}
constexpr float kPi = 3.14159265f;

// Products are formed as int, so they cannot overflow a byte, and the division truncates: 200
// tinted by 128 is 25600 / 255 = 100. A factor of 255 changes nothing.
Color4B tint(const Color4B& c, uint8_t opacity, const Color3B& color) {
  return Color4B(uint8_t(c.r * color.r / 255), uint8_t(c.g * color.g / 255), uint8_t(c.b * color.b / 255),
                 uint8_t(c.a * opacity / 255));
}

void appendTriangle(std::vector<Vertex>& out, const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
  for (const Vec2& p : {a, b, c}) out.push_back(Vertex{p, color, 0, 0});
}

void appendDot(std::vector<Vertex>& out, const Vec2& position, float radius, const Color4B& color) {
  // About one slice per unit of radius, and at least 8 so that small dots still look round: radius
  // 3 gives 8 triangles, radius 20 gives 20. The count follows the node-space radius, not the size
  // on screen.
  const int segments = std::max(8, static_cast<int>(radius));
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    appendTriangle(out, position, position + Vec2(std::cos(a0), std::sin(a0)) * radius,
                   position + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
  }
}

// A segment as triangles: a bar `radius` wide on each side, and a dot at each end when round.
void appendSegment(std::vector<Vertex>& out, const Segment& s) {
  // n is the segment's direction turned by a quarter and scaled to the radius. From (0,0) to
  // (10,0) with radius 2 it is (0,2), so the bar spans y from -2 to 2.
  const Vec2 n = Vec2(s.from.y - s.to.y, s.to.x - s.from.x).getNormalized() * s.radius;
  if (n.lengthSquared() > 0) {
    appendTriangle(out, s.from + n, s.from - n, s.to - n, s.color);
    appendTriangle(out, s.from + n, s.to - n, s.to + n, s.color);
  }
  // Drawn even when the bar was skipped, so a segment whose two ends coincide can still show as a
  // dot. drawSegment asks for round ends only above radius 1.
  if (s.roundEnds) {
    appendDot(out, s.from, s.radius, s.color);
    appendDot(out, s.to, s.radius, s.color);
  }
}

// The scale of a transform that keeps circles round (rotation, uniform scale, mirroring);
// zero for one that would stretch them.
float uniformScale(const AffineTransform& t) {
  // x and y are the squared lengths of the transformed axes; they must match, and the axes must
  // stay perpendicular. Doubling both axes gives 4 and 4, so the scale is 2; doubling one and
  // tripling the other gives 4 and 9, so the result is 0. The tolerance is relative to the larger
  // one, so it also works for tiny scales.
  const float x = t.a * t.a + t.b * t.b, y = t.c * t.c + t.d * t.d;
  const float tolerance = 1e-4f * std::fmax(x, y);
  if (std::fabs(x - y) > tolerance || std::fabs(t.a * t.c + t.b * t.d) > tolerance) return 0;
  return std::sqrt(x);
}
}  // namespace

DrawNode* DrawNode::create() { return createRef<DrawNode>(); }

void DrawNode::extendRun(bool segments, size_t begin, size_t end) {
  if (begin == end) return;
  // Moving the end is enough, because shapes of one kind are appended to the same vector without
  // gaps. Two dots of 24 vertices, a segment and another dot make three runs: vertices [0,48),
  // segments [0,1), vertices [48,72).
  if (!runs_.empty() && runs_.back().segments == segments) {
    runs_.back().end = end;
  } else {
    runs_.push_back(Run{segments, begin, end});
  }
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  const size_t begin = vertices_.size();
  appendDot(vertices_, position, radius, toBytes(color));
  extendRun(false, begin, vertices_.size());
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  // A negative radius has always drawn the bar on the other side of the line: as wide, no ends.
  segments_.push_back(Segment{from, to, radius, toBytes(color), radius > 1});
  extendRun(true, segments_.size() - 1, segments_.size());
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
  if (fill.a > 0) {
    const std::vector<Vec2> triangles = PolygonClipper::triangulate(points);
    const size_t begin = vertices_.size();
    const Color4B bytes = toBytes(fill);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
      appendTriangle(vertices_, triangles[i], triangles[i + 1], triangles[i + 2], bytes);
    extendRun(false, begin, vertices_.size());
  }
  if (borderWidth > 0 && border.a > 0 && points.size() >= 2) {
    // The outline is added after the fill and so lies over it, half its width on each side of the
    // edge. The modulo closes it: with 4 points the last segment runs from point 3 to point 0.
    for (size_t i = 0; i < points.size(); ++i)
      drawSegment(points[i], points[(i + 1) % points.size()], borderWidth / 2, border);
  }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  drawPolygon({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, color, 0, color);
}

void DrawNode::clear() {
  vertices_.clear();
  segments_.clear();
  runs_.clear();
  // These two must be emptied along with segments_: tessellateSegments takes the size of
  // segmentVertexEnd_ as the number of segments already converted, and would otherwise reuse the
  // old triangles for new segments.
  segmentVertices_.clear();
  segmentVertexEnd_.clear();
}

void DrawNode::tessellateSegments() {
  // Resumes after the last converted segment, so adding 3 segments to 10 converted ones converts
  // just the 3. An entry is pushed even for a segment without triangles, which keeps the indices
  // of both vectors in step.
  for (size_t i = segmentVertexEnd_.size(); i < segments_.size(); ++i) {
    appendSegment(segmentVertices_, segments_[i]);
    segmentVertexEnd_.push_back(segmentVertices_.size());
  }
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  for (const Run& run : runs_) {
    if (!run.segments) {
      drawVertices(renderer, vertices_.data() + run.begin, run.end - run.begin, transform, opacity, color);
    } else if (renderer.canDrawSegments() && uniformScale(transform) > 0) {
      // Only for transforms that keep circles round: a stretched round end is an ellipse, which a
      // single radius cannot describe. The triangles in the other branch can be stretched vertex
      // by vertex.
      drawSegmentRun(renderer, run, transform, opacity, color);
    } else {
      tessellateSegments();
      // A run's triangles start where those of the segment before it end: run [2,5) goes from
      // entry 1 to entry 4, and a run starting at 0 begins at vertex 0.
      const size_t begin = run.begin ? segmentVertexEnd_[run.begin - 1] : 0, end = segmentVertexEnd_[run.end - 1];
      drawVertices(renderer, segmentVertices_.data() + begin, end - begin, transform, opacity, color);
    }
  }
}

void DrawNode::drawVertices(Renderer& renderer, const Vertex* vertices, size_t count, const AffineTransform& transform,
                            uint8_t opacity, const Color3B& color) {
  if (count == 0) return;
  scratch_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    scratch_[i] = Vertex{transform.apply(vertices[i].position), tint(vertices[i].color, opacity, color), 0, 0};
  }
  for (size_t i = indices_.size(); i < count; ++i) indices_.push_back(static_cast<int>(i));
  renderer.drawTriangles(nullptr, scratch_.data(), static_cast<int>(count), indices_.data(), static_cast<int>(count),
                         blend_);
}

void DrawNode::drawSegmentRun(Renderer& renderer, const Run& run, const AffineTransform& transform, uint8_t opacity,
                              const Color3B& color) {
  const float scale = uniformScale(transform);
  segmentScratch_.resize(run.end - run.begin);
  for (size_t i = run.begin; i < run.end; ++i) {
    const Segment& s = segments_[i];
    // The radius is scaled along with the end points, so 3 at scale 2 becomes 6, and its sign is
    // dropped because only the width counts. Whether the ends are round was settled in node space
    // and does not change with the scale.
    segmentScratch_[i - run.begin] = Segment{transform.apply(s.from), transform.apply(s.to),
                                             std::fabs(s.radius) * scale, tint(s.color, opacity, color), s.roundEnds};
  }
  renderer.drawSegments(segmentScratch_.data(), static_cast<int>(segmentScratch_.size()), blend_);
}

// Both multiply pairs come to source times destination, which is why they share a result. A pair
// that matches none of the tests falls back to alpha blending.
BlendFunc blendFuncFromFactors(BlendFactor source, BlendFactor destination) {
  using F = BlendFactor;
  if ((source == F::kZero && destination == F::kSrcColor) || (source == F::kDstColor && destination == F::kZero))
    return BlendFunc::kMultiply;
  if ((source == F::kSrcAlpha || source == F::kOne) && destination == F::kOne) return BlendFunc::kAdditive;
  if (source == F::kOne && destination == F::kZero) return BlendFunc::kNone;
  return BlendFunc::kAlpha;
}

}  // namespace engine
