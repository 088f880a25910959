#include "render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "render/Image.h"
#include "render/PlainColor.h"
#include "render/PolygonClipper.h"
#include "render/SoftwareRenderBackend.h"

namespace engine {

struct SdlRenderBackend::Impl {
  struct Texture {
    SDL_Texture* texture = nullptr;
    PlainColor plain;  // all texels one colour: drawn as untextured triangles
  };
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen target, when there is no window
  std::unordered_map<TextureId, Texture> textures;
  TextureId nextTexture = 1;
  PolygonClipper clipper;
  bool software = false;
  bool linearFiltering = false;  // the window's pictures: scaled smoothly, not by nearest pixel
  std::vector<float> nudged;
  std::vector<Color4B> plainColors;
};

namespace {
SDL_BlendMode toSdl(BlendFunc blend) {
  switch (blend) {
    case BlendFunc::kAdditive:
      return SDL_BLENDMODE_ADD;
    case BlendFunc::kMultiply:
      return SDL_BLENDMODE_MOD;
    case BlendFunc::kNone:
      return SDL_BLENDMODE_NONE;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

// Whether SDL's software renderer may turn upright quads of these triangles into rectangle
// copies and fills without changing what is drawn: the texture is not turned on any triangle
// (corners level in x or y are level in u or v too, so only A and B's texels matter), and an
// untextured rectangle blends as SDL's rectangle fill does (alpha).
bool rectanglesKeepTheirLook(bool textured, const float* xy, const float* uv, const int* indices, int indexCount,
                             BlendFunc blend) {
  if (!textured) return blend == BlendFunc::kAlpha;
  if (!uv) return false;
  for (int t = 0; t + 2 < indexCount; t += 3) {
    for (int a = 0; a < 3; ++a) {
      const int i = indices[t + a], j = indices[t + (a + 1) % 3];
      if (xy[2 * i] == xy[2 * j] && uv[2 * i] != uv[2 * j]) return false;
      if (xy[2 * i + 1] == xy[2 * j + 1] && uv[2 * i + 1] != uv[2 * j + 1]) return false;
    }
  }
  return true;
}

// Smooth scaling is free on a GPU; SDL's software renderer and a GL driver that rasterizes on the
// processor (a virtual display's) would pay half as much again for every frame, so they keep the
// nearest texel.
bool drawsOnGpu(const SDL_RendererInfo& info) {
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return false;
  bool gpu = true;
  if (std::strncmp(info.name, "opengl", 6) == 0) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    const char* text = name ? reinterpret_cast<const char*>(name) : "";
    gpu = !std::strstr(text, "llvmpipe") && !std::strstr(text, "softpipe") && !std::strstr(text, "Software");
    log("SdlRenderBackend: %s on %s; pictures scaled %s", info.name, text, gpu ? "smoothly" : "by nearest texel");
  }
  return gpu;
}

bool ensureVideo() {
  // If video is already running, its driver is kept and the dummy hint is not set.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Offscreen rendering needs no display: SDL's dummy video driver never touches one.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("SdlRenderBackend: SDL video init failed: %s", SDL_GetError());
    return false;
  }
  return true;
}
}  // namespace

SdlRenderBackend::SdlRenderBackend() : impl_(std::make_unique<Impl>()) {}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, texture] : impl_->textures) SDL_DestroyTexture(texture.texture);
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

std::unique_ptr<RenderBackend> SdlRenderBackend::createOffscreen(int width, int height) {
  ensureVideo();
  if (width <= 0 || height <= 0) {
    log("SdlRenderBackend: cannot draw offscreen into %dx%d pixels", width, height);
    return nullptr;
  }
  return std::make_unique<SoftwareRenderBackend>(width, height);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreenWithSdl(int width, int height) {
  ensureVideo();
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
  backend->impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!backend->impl_->surface) {
    log("SdlRenderBackend: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
    return nullptr;
  }
  backend->impl_->renderer = SDL_CreateSoftwareRenderer(backend->impl_->surface);
  if (!backend->impl_->renderer) {
    log("SdlRenderBackend: cannot create the software renderer: %s", SDL_GetError());
    return nullptr;
  }
  backend->impl_->software = true;
  return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(void* sdlWindow) {
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  backend->impl_->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!backend->impl_->renderer) backend->impl_->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!backend->impl_->renderer) {
    log("SdlRenderBackend: cannot create a renderer: %s", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(backend->impl_->renderer, &info) == 0;
  backend->impl_->software = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  backend->impl_->linearFiltering = known && drawsOnGpu(info);
  return backend;
}

Size SdlRenderBackend::getOutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderBackend::beginFrame(const Color4B& clear) {
  // Clips left on the stack by the last frame must not cut this one.
  impl_->clipper.clear();
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl_->renderer, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(impl_->renderer);
}

void SdlRenderBackend::drawGeometry(TextureId texture, const float* xy, const Color4B* colors, const float* uv,
                                    int vertexCount, const int* indices, int indexCount, BlendFunc blend) {
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    auto it = impl_->textures.find(texture);
    if (it != impl_->textures.end()) {
      const PlainColor& plain = it->second.plain;
      if (!plain.plain) {
        sdlTexture = it->second.texture;
      } else if (!plain.isWhite()) {
        plain.modulate(colors, vertexCount, impl_->plainColors);
        colors = impl_->plainColors.data();
      }
    }
  }
  if (sdlTexture) {
    SDL_SetTextureBlendMode(sdlTexture, toSdl(blend));
  } else {
    SDL_SetRenderDrawBlendMode(impl_->renderer, toSdl(blend));
  }
  static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are passed through as SDL_Color");
  PolygonClipper::Geometry clipped;
  if (!impl_->clipper.empty()) {
    clipped = impl_->clipper.clip(xy, colors, uv, vertexCount, indices, indexCount);
    if (clipped.indices.empty()) return;
    xy = clipped.xy.data();
    colors = clipped.colors.data();
    uv = clipped.uv.data();
    vertexCount = static_cast<int>(clipped.colors.size());
    indices = clipped.indices.data();
    indexCount = static_cast<int>(clipped.indices.size());
  }
  if (!sdlTexture) uv = nullptr;
  if (impl_->software && (!clipped.indices.empty() ||
                          !rectanglesKeepTheirLook(sdlTexture != nullptr, xy, uv, indices, indexCount, blend))) {
    // SDL's software renderer turns two triangles that make an upright rectangle into a
    // rectangle copy, which drops turned texture corners (and mis-fills some clipped pieces).
    // There, nudging corners by a fraction of a pixel keeps the triangle path; elsewhere the
    // rectangle path is much the faster.
    impl_->nudged.assign(xy, xy + 2 * vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
      const float offset = static_cast<float>(i % 5) / 1024.f;
      impl_->nudged[2 * i] += offset;
      impl_->nudged[2 * i + 1] += offset;
    }
    xy = impl_->nudged.data();
  }
  if (SDL_RenderGeometryRaw(impl_->renderer, sdlTexture, xy, 2 * sizeof(float),
                            reinterpret_cast<const SDL_Color*>(colors), sizeof(Color4B), uv, 2 * sizeof(float),
                            vertexCount, indices, indexCount, sizeof(int)) != 0) {
    log("SdlRenderBackend: draw failed: %s", SDL_GetError());
  }
}

bool SdlRenderBackend::readPixels(Image& out) {
  Size size = getOutputSize();
  Image image(static_cast<int>(size.width), static_cast<int>(size.height));
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                           image.getWidth() * 4) != 0) {
    log("SdlRenderBackend: cannot read the frame: %s", SDL_GetError());
    return false;
  }
  // Moved only after a successful read, so a failure leaves the caller's image as it was.
  out = std::move(image);
  return true;
}

void SdlRenderBackend::endFrame() { SDL_RenderPresent(impl_->renderer); }

TextureId SdlRenderBackend::createTexture(const Image& image) {
  SDL_Texture* texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           image.getWidth(), image.getHeight());
  if (!texture) {
    log("SdlRenderBackend: cannot create a texture: %s", SDL_GetError());
    return 0;
  }
  SDL_UpdateTexture(texture, nullptr, image.pixels().data(), image.getWidth() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (impl_->linearFiltering) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  TextureId id = impl_->nextTexture++;
  impl_->textures[id] = Impl::Texture{texture, PlainColor::of(image)};
  return id;
}

void SdlRenderBackend::destroyTexture(TextureId texture) {
  auto it = impl_->textures.find(texture);
  if (it == impl_->textures.end()) return;
  SDL_DestroyTexture(it->second.texture);
  impl_->textures.erase(it);
}

// Affects only later draws, since triangles are cut when they are drawn.
void SdlRenderBackend::pushClip(const std::vector<Vec2>& polygon) { impl_->clipper.push(polygon); }

void SdlRenderBackend::popClip() { impl_->clipper.pop(); }

}  // namespace engine
