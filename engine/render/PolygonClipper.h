#pragma once
#include <vector>

#include "base/Geometry.h"

namespace engine {

struct Color4B;

// Cuts triangle geometry down to the inside of a stack of stencil polygons (any simple
// polygon, concave included), so clipping is exact in every backend and needs no stencil buffer.
// Each stencil is split into triangles once; a draw triangle is intersected with each piece.
class PolygonClipper {
 public:
  // Narrows the stencil to `polygon` (output pixels) inside the current one.
  void push(const std::vector<Vec2>& polygon);
  void pop();
  void clear() { levels_.clear(); }
  bool empty() const { return levels_.empty(); }

  struct Geometry {
    std::vector<float> xy;
    std::vector<Color4B> colors;
    std::vector<float> uv;
    std::vector<int> indices;
  };
  // The part of the triangles that lies inside every stencil of the stack.
  Geometry clip(const float* xy, const Color4B* colors, const float* uv, int vertexCount, const int* indices,
                int indexCount) const;

  // Ear-clipping triangulation; counter-clockwise triangles; empty for degenerate input.
  static std::vector<Vec2> triangulate(const std::vector<Vec2>& polygon);

 private:
  std::vector<std::vector<Vec2>> levels_;  // each: triangles, three points each
};

}  // namespace engine
