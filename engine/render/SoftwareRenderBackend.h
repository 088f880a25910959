#pragma once
#include <memory>
#include <unordered_map>

#include "render/PolygonClipper.h"
#include "render/RenderBackend.h"
#include "render/SoftwareRasterizer.h"

namespace engine {

// Draws into a frame in memory with our own rasteriser: the headless backend. Needs no display
// and no SDL renderer; stencils are cut exactly by the polygon clipper before the fill.
class SoftwareRenderBackend : public RenderBackend {
 public:
  SoftwareRenderBackend(int width, int height);

  Size getOutputSize() const override;
  void beginFrame(const Color4B& clear) override;
  void drawGeometry(TextureId texture, const float* xy, const Color4B* colors, const float* uv, int vertexCount,
                    const int* indices, int indexCount, BlendFunc blend) override;
  bool readPixels(Image& out) override;
  void endFrame() override {}
  TextureId createTexture(const Image& image) override;
  TextureId adoptTexture(Image&& image) override;
  void destroyTexture(TextureId texture) override;
  void pushClip(const std::vector<Vec2>& polygon) override { clipper_.push(polygon); }
  void popClip() override { clipper_.pop(); }
  // Segments are filled exactly while no stencil is set; under a stencil they come as triangles.
  bool canDrawSegments() const override { return clipper_.empty(); }
  void drawSegments(const Segment* segments, int count, BlendFunc blend) override;

 private:
  SoftwareRasterizer frame_;
  std::unordered_map<TextureId, std::unique_ptr<SoftwareTexture>> textures_;
  TextureId nextTexture_ = 1;
  PolygonClipper clipper_;
};

}  // namespace engine
