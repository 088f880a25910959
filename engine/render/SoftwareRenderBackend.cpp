/*
 * Renders without a display: textures are kept in a map by id, and draw calls look them up there
 * and fill a frame in memory. While a clip is pushed, triangles pass through the polygon clipper
 * on their way to the rasteriser. Segments go straight to it, so canDrawSegments has to be asked
 * first.
 */
#include "render/SoftwareRenderBackend.h"

#include "base/Log.h"
#include "render/Image.h"

namespace engine {

SoftwareRenderBackend::SoftwareRenderBackend(int width, int height) : frame_(width, height) {}

Size SoftwareRenderBackend::getOutputSize() const {
  return Size(static_cast<float>(frame_.getWidth()), static_cast<float>(frame_.getHeight()));
}

void SoftwareRenderBackend::beginFrame(const Color4B& clear) {
  // A clip still pushed from the frame before would go on cutting this one.
  clipper_.clear();
  frame_.clear(clear);
}

void SoftwareRenderBackend::drawGeometry(TextureId texture, const float* xy, const Color4B* colors, const float* uv,
                                         int vertexCount, const int* indices, int indexCount, BlendFunc blend) {
  const SoftwareTexture* source = nullptr;
  if (texture) {
    auto it = textures_.find(texture);
    // An id that is not in the map leaves source null, and the geometry is drawn in its vertex
    // colours alone.
    if (it != textures_.end()) source = it->second.get();
  }
  if (clipper_.empty()) {
    frame_.drawTriangles(source, xy, colors, uv, vertexCount, indices, indexCount, blend);
    return;
  }
  const PolygonClipper::Geometry clipped = clipper_.clip(xy, colors, uv, vertexCount, indices, indexCount);
  frame_.drawTriangles(source, clipped.xy.data(), clipped.colors.data(), clipped.uv.data(),
                       static_cast<int>(clipped.colors.size()), clipped.indices.data(),
                       static_cast<int>(clipped.indices.size()), blend);
}

void SoftwareRenderBackend::drawSegments(const Segment* segments, int count, BlendFunc blend) {
  frame_.drawSegments(segments, count, blend);
}

bool SoftwareRenderBackend::readPixels(Image& out) {
  frame_.copyTo(out);
  return true;
}

TextureId SoftwareRenderBackend::createTexture(const Image& image) {
  if (image.isEmpty()) {
    log("SoftwareRenderBackend: cannot create a texture from an empty picture");
    return 0;
  }
  // Ids count up from 1, as 0 means no texture to drawGeometry.
  const TextureId id = nextTexture_++;
  textures_[id] = std::make_unique<SoftwareTexture>(image);
  return id;
}

TextureId SoftwareRenderBackend::adoptTexture(Image&& image) {
  // createTexture logs the empty picture and returns 0.
  if (image.isEmpty()) return createTexture(image);
  const TextureId id = nextTexture_++;
  textures_[id] = std::make_unique<SoftwareTexture>(std::move(image));
  return id;
}

void SoftwareRenderBackend::destroyTexture(TextureId texture) { textures_.erase(texture); }

}  // namespace engine
