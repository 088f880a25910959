#pragma once
#include "render/RenderBackend.h"

namespace engine {

// Draws nothing; counts what it is asked to do. For unit tests and benchmarks.
class NullRenderBackend : public RenderBackend {
 public:
  explicit NullRenderBackend(Size outputSize = Size(540, 960)) : size_(outputSize) {}
  Size getOutputSize() const override { return size_; }
  void setOutputSize(Size size) { size_ = size; }
  void beginFrame(const Color4B& clear) override { ++frames_; }
  void drawGeometry(TextureId, const float*, const Color4B*, const float*, int vertexCount, const int*,
                    int indexCount, BlendFunc) override {
    ++drawCalls_;
    vertices_ += vertexCount;
  }
  bool readPixels(Image& out) override;
  void endFrame() override {}
  TextureId createTexture(const Image&) override { return ++lastTexture_; }
  void destroyTexture(TextureId) override {}

  int frames() const { return frames_; }
  long drawCalls() const { return drawCalls_; }

 private:
  Size size_;
  int frames_ = 0;
  long drawCalls_ = 0;
  long vertices_ = 0;
  TextureId lastTexture_ = 0;
};

}  // namespace engine
