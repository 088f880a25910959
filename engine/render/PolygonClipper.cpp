/*
 * Clips coloured, textured triangles against a stack of polygons. push stores each polygon as
 * counter-clockwise triangles, the winding that the inside tests depend on. clip then passes every
 * draw triangle through the levels in turn, cutting the surviving pieces by each triangle of a
 * level, and fans what is left into new indexed geometry.
 */
#include "render/PolygonClipper.h"

#include <cmath>

namespace engine {

namespace {

// Colours are held as floats so that they interpolate like positions and texture coordinates until
// emit rounds them.
struct ClipVertex {
  float x, y, r, g, b, a, u, v;
};

ClipVertex lerp(const ClipVertex& p, const ClipVertex& q, float t) {
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(p.x, q.x), mix(p.y, q.y), mix(p.r, q.r), mix(p.g, q.g),
          mix(p.b, q.b), mix(p.a, q.a), mix(p.u, q.u), mix(p.v, q.v)};
}

// Shoelace formula: positive for counter-clockwise order, negative for clockwise.
float signedArea(const std::vector<Vec2>& poly) {
  float area = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) area += poly[i].cross(poly[(i + 1) % n]);
  return area / 2;
}

// Positive when p lies left of a->b (inside a counter-clockwise edge).
float side(const Vec2& a, const Vec2& b, float x, float y) { return (b - a).cross(Vec2(x, y) - a); }

// Sutherland-Hodgman against one counter-clockwise triangle.
std::vector<ClipVertex> clipByTriangle(std::vector<ClipVertex> poly, const Vec2* tri) {
  // Each edge trims what the previous one left. The winding of `poly` does not matter, only that
  // of `tri`.
  for (int e = 0; e < 3 && !poly.empty(); ++e) {
    const Vec2& a = tri[e];
    const Vec2& b = tri[(e + 1) % 3];
    std::vector<ClipVertex> out;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
      const ClipVertex& p = poly[i];
      const ClipVertex& q = poly[(i + 1) % n];
      float sp = side(a, b, p.x, p.y), sq = side(a, b, q.x, q.y);
      if (sp >= 0) out.push_back(p);
      // The edge p-q crosses the line, so the signs differ and the divisor is not zero. With sp =
      // 3 and sq = -1, t is 0.75.
      if ((sp >= 0) != (sq >= 0)) out.push_back(lerp(p, q, sp / (sp - sq)));
    }
    poly = std::move(out);
  }
  return poly.size() >= 3 ? poly : std::vector<ClipVertex>{};
}

bool pointInTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return side(a, b, p.x, p.y) >= 0 && side(b, c, p.x, p.y) >= 0 && side(c, a, p.x, p.y) >= 0;
}

}  // namespace

std::vector<Vec2> PolygonClipper::triangulate(const std::vector<Vec2>& polygon) {
  std::vector<Vec2> poly = polygon;
  if (poly.size() < 3 || std::fabs(signedArea(poly)) < 1e-6f) return {};
  // Reversed to counter-clockwise, since the corner test below takes a positive cross product as
  // convex.
  if (signedArea(poly) < 0) std::vector<Vec2>(poly.rbegin(), poly.rend()).swap(poly);
  std::vector<Vec2> triangles;
  size_t guard = poly.size() * poly.size();
  while (poly.size() > 3 && guard-- > 0) {
    const size_t n = poly.size();
    bool cut = false;
    for (size_t i = 0; i < n && !cut; ++i) {
      const Vec2 &a = poly[(i + n - 1) % n], &b = poly[i], &c = poly[(i + 1) % n];
      // Zero is skipped too, so a corner on a straight line is not cut as an ear.
      if ((b - a).cross(c - b) <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        empty = !pointInTriangle(poly[j], a, b, c);
      }
      if (!empty) continue;
      // Must come before the erase: a, b and c refer to elements of poly.
      triangles.insert(triangles.end(), {a, b, c});
      poly.erase(poly.begin() + static_cast<long>(i));
      cut = true;
    }
    if (!cut) break;  // self-intersecting outline: keep what was cut so far
  }
  if (poly.size() == 3) triangles.insert(triangles.end(), poly.begin(), poly.end());
  return triangles;
}

// A degenerate polygon still adds a level, an empty one, so pop stays paired with push and clip
// lets nothing through.
void PolygonClipper::push(const std::vector<Vec2>& polygon) { levels_.push_back(triangulate(polygon)); }

void PolygonClipper::pop() {
  if (!levels_.empty()) levels_.pop_back();
}

PolygonClipper::Geometry PolygonClipper::clip(const float* xy, const Color4B* colors, const float* uv, int vertexCount,
                                              const int* indices, int indexCount) const {
  Geometry out;
  auto vertexAt = [&](int i) {
    const Color4B& c = colors[i];
    return ClipVertex{xy[2 * i],  xy[2 * i + 1], float(c.r),           float(c.g),
                      float(c.b), float(c.a),    uv ? uv[2 * i] : 0.f, uv ? uv[2 * i + 1] : 0.f};
  };
  auto emit = [&out](const std::vector<ClipVertex>& poly) {
    // Indices in a piece count from its own first vertex, so they are shifted by the vertices
    // already written.
    const int base = static_cast<int>(out.colors.size());
    for (const ClipVertex& v : poly) {
      out.xy.insert(out.xy.end(), {v.x, v.y});
      out.colors.push_back(Color4B(uint8_t(v.r + 0.5f), uint8_t(v.g + 0.5f), uint8_t(v.b + 0.5f), uint8_t(v.a + 0.5f)));
      out.uv.insert(out.uv.end(), {v.u, v.v});
    }
    // A fan around the first vertex works because pieces are convex: five vertices give (0,1,2),
    // (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
      out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
  };
  // One or two leftover indices at the end are ignored.
  for (int t = 0; t + 2 < indexCount; t += 3) {
    if (indices[t] >= vertexCount || indices[t + 1] >= vertexCount || indices[t + 2] >= vertexCount) continue;
    std::vector<std::vector<ClipVertex>> pieces{
        {vertexAt(indices[t]), vertexAt(indices[t + 1]), vertexAt(indices[t + 2])}};
    // With no levels the triangle passes through whole. Otherwise a piece may split into several,
    // one for each level triangle it overlaps, and a level that leaves none drops the triangle.
    for (const std::vector<Vec2>& level : levels_) {
      std::vector<std::vector<ClipVertex>> next;
      for (const auto& piece : pieces) {
        for (size_t k = 0; k + 2 < level.size(); k += 3) {
          auto part = clipByTriangle(piece, &level[k]);
          if (!part.empty()) next.push_back(std::move(part));
        }
      }
      pieces = std::move(next);
    }
    for (const auto& piece : pieces) emit(piece);
  }
  return out;
}

}  // namespace engine
