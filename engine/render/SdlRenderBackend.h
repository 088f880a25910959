#pragma once
#include <memory>
#include <unordered_map>

#include "render/RenderBackend.h"

namespace engine {

// Draws through SDL_Renderer, into a window or into an offscreen software surface.
class SdlRenderBackend : public RenderBackend {
 public:
  // An offscreen backend of that many pixels (no display needed): our own rasteriser
  // (SoftwareRenderBackend), which draws what the SDL path draws, many times faster.
  static std::unique_ptr<RenderBackend> createOffscreen(int width, int height);
  // An offscreen backend on SDL's software renderer: the reference the rasteriser is held to.
  static std::unique_ptr<SdlRenderBackend> createOffscreenWithSdl(int width, int height);
  // A backend for a window made by engine::Window (its native handle).
  static std::unique_ptr<SdlRenderBackend> createForWindow(void* sdlWindow);
  ~SdlRenderBackend() override;

  Size getOutputSize() const override;
  void beginFrame(const Color4B& clear) override;
  void drawGeometry(TextureId texture, const float* xy, const Color4B* colors, const float* uv, int vertexCount,
                    const int* indices, int indexCount, BlendFunc blend) override;
  bool readPixels(Image& out) override;
  void endFrame() override;
  TextureId createTexture(const Image& image) override;
  void destroyTexture(TextureId texture) override;
  void pushClip(const std::vector<Vec2>& polygon) override;
  void popClip() override;

  struct Impl;

 private:
  SdlRenderBackend();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
