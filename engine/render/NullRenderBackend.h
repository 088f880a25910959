#pragma once
#include "render/PolygonClipper.h"
#include "render/RenderBackend.h"

namespace engine {

// Draws nothing; counts what it is asked to do. For unit tests and benchmarks.
class NullRenderBackend : public RenderBackend {
 public:
  explicit NullRenderBackend(Size outputSize = Size(540, 960)) : size_(outputSize) {}
  Size getOutputSize() const override { return size_; }
  void setOutputSize(Size size) { size_ = size; }
  void beginFrame(const Color4B& clear) override {
    ++frames_;
    clipper_.clear();
  }
  // Clips like the real backends, so tests can see what a stencil lets through.
  void drawGeometry(TextureId, const float* xy, const Color4B* colors, const float* uv, int vertexCount,
                    const int* indices, int indexCount, BlendFunc) override;
  bool readPixels(Image& out) override;
  void endFrame() override {}
  TextureId createTexture(const Image&) override { return ++lastTexture_; }
  void destroyTexture(TextureId) override {}
  void pushClip(const std::vector<Vec2>& polygon) override { clipper_.push(polygon); }
  void popClip() override { clipper_.pop(); }

  int frames() const { return frames_; }
  long drawCalls() const { return drawCalls_; }
  long vertices() const { return vertices_; }
  // Area of the triangles drawn so far, in output pixels (after clipping).
  double drawnArea() const { return area_; }

 private:
  Size size_;
  int frames_ = 0;
  long drawCalls_ = 0;
  long vertices_ = 0;
  TextureId lastTexture_ = 0;
  double area_ = 0;
  PolygonClipper clipper_;
};

}  // namespace engine
