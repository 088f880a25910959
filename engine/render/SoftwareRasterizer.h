#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "render/PlainColor.h"
#include "render/RenderBackend.h"

namespace engine {

class Image;
class SegmentShapes;
struct SegmentShapeRow;
class SegmentSpanCache;

// A texture as the software rasteriser samples it: straight-alpha RGBA texels, top row first.
struct SoftwareTexture {
  int width = 0, height = 0;
  std::vector<uint8_t> texels;  // R, G, B, A bytes
  bool opaque = false;          // every texel has alpha 255
  PlainColor plain;             // all texels one colour: drawn untextured
  explicit SoftwareTexture(const Image& image);
  // Takes the picture's pixels over instead of copying them.
  explicit SoftwareTexture(Image&& image);

 private:
  void survey();
};

// An RGBA frame in memory and the fills that draw into it: triangles (nearest texel, vertex
// colours modulating the texels) and segments, with the four blend functions.
// Corners are cut to whole pixels and texels are spread as SDL's software renderer spreads
// them, so that headless frames look as they did when SDL drew them.
// A pixel is drawn when its centre lies inside the shape. Triangles that share an edge draw
// each pixel along it once: a centre on a left edge or a top edge is inside, on a right or bottom
// edge outside, so a quad made of two triangles blends no seam twice.
class SoftwareRasterizer {
 public:
  SoftwareRasterizer(int width, int height);
  ~SoftwareRasterizer();
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }

  void clear(const Color4B& color);
  // Coordinates in output pixels, y down; uv in texture fractions. Bad indices and triangles
  // with coordinates that are not numbers are skipped.
  void drawTriangles(const SoftwareTexture* texture, const float* xy, const Color4B* colors, const float* uv,
                     int vertexCount, const int* indices, int indexCount, BlendFunc blend);
  // Segments that were drawn the same way lately (the same line next frame, or the line grown
  // at its end) reuse the rows worked out then.
  void drawSegments(const Segment* segments, int count, BlendFunc blend);
  void copyTo(Image& out) const;

 private:
  int width_, height_;
  std::vector<uint8_t> frame_;
  std::unique_ptr<SegmentShapes> segmentShapes_;  // the rows of each segment shape met so far
  std::vector<SegmentShapeRow> shapeScratch_;
  std::unique_ptr<SegmentSpanCache> segmentSpans_;
  std::vector<Color4B> plainScratch_;  // vertex colours times a plain texture's colour
};

}  // namespace engine
