#pragma once
#include <cstdint>
#include <vector>

#include "base/Geometry.h"

namespace engine {

class Image;

using TextureId = uint32_t;  // 0: no texture

enum class BlendFunc {
  kAlpha,     // source alpha, one minus source alpha
  kAdditive,  // source alpha, one
  kMultiply,  // zero, source colour: the destination is multiplied by the source
  kNone,      // source replaces destination
};

// A straight piece of line `radius` wide on each side; with round ends it is a capsule,
// otherwise a bar that stops square at both ends.
struct Segment {
  Vec2 from, to;
  float radius = 0;
  Color4B color;
  bool roundEnds = true;
};

// What the renderer needs of a drawing backend. Coordinates are output pixels, y down.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual Size getOutputSize() const = 0;
  virtual void beginFrame(const Color4B& clear) = 0;
  virtual void drawGeometry(TextureId texture, const float* xy, const Color4B* colors, const float* uv, int vertexCount,
                            const int* indices, int indexCount, BlendFunc blend) = 0;
  // Reads what has been drawn so far this frame (called before endFrame).
  virtual bool readPixels(Image& out) = 0;
  // Shows the frame.
  virtual void endFrame() = 0;
  virtual TextureId createTexture(const Image& image) = 0;
  // The same, for a picture nobody needs afterwards: a backend that keeps pixels in memory
  // takes them over instead of copying them.
  virtual TextureId adoptTexture(Image&& image) { return createTexture(image); }
  virtual void destroyTexture(TextureId texture) = 0;

  // Draws that follow land only inside the polygon (a stencil; output pixels), until popClip.
  // Clips nest: each one narrows the one before.
  virtual void pushClip(const std::vector<Vec2>& polygon) {}
  virtual void popClip() {}

  // Whether drawSegments can draw right now; otherwise callers send segments as triangles.
  virtual bool canDrawSegments() const { return false; }
  // Segments in output pixels, filled exactly (no tessellation), in order.
  virtual void drawSegments(const Segment* segments, int count, BlendFunc blend) {}
};

}  // namespace engine
