/*
 * Clips geometry as a drawing backend would, but only adds up calls, vertices and triangle area.
 */
#include "render/NullRenderBackend.h"

#include "render/Image.h"

#include <cmath>

namespace engine {

void NullRenderBackend::drawGeometry(TextureId, const float* xy, const Color4B* colors, const float* uv,
                                     int vertexCount, const int* indices, int indexCount, BlendFunc) {
  // Declared outside the if because xy and indices point into it until the end.
  PolygonClipper::Geometry clipped;
  if (!clipper_.empty()) {
    clipped = clipper_.clip(xy, colors, uv, vertexCount, indices, indexCount);
    // A call clipped away entirely counts as no draw.
    if (clipped.indices.empty()) return;
    xy = clipped.xy.data();
    vertexCount = static_cast<int>(clipped.colors.size());
    indices = clipped.indices.data();
    indexCount = static_cast<int>(clipped.indices.size());
  }
  ++drawCalls_;
  vertices_ += vertexCount;
  for (int t = 0; t + 2 < indexCount; t += 3) {
    const float* a = xy + 2 * indices[t];
    const float* b = xy + 2 * indices[t + 1];
    const float* c = xy + 2 * indices[t + 2];
    // Half the cross product of two edges, made positive for either winding: (0,0), (4,0), (0,3)
    // adds 6.
    area_ += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
  }
}

bool NullRenderBackend::readPixels(Image& out) {
  out = Image(static_cast<int>(size_.width), static_cast<int>(size_.height));
  return true;
}

}  // namespace engine
