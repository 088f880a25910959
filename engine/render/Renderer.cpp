/*
 * Gathers a frame's draws into one pending batch and passes it to the backend when something
 * forces it out. Triangles are converted to output pixels as they are appended; a change of
 * texture or blend function, a segment draw, a clip change or the end of the frame flushes them,
 * which keeps everything in the order it was submitted. Draw and triangle counts run from
 * beginFrame and are published by endFrame.
 */
#include "render/Renderer.h"

#include "render/Texture2D.h"

namespace engine {

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}
Renderer::~Renderer() = default;

float Renderer::getScale() const {
  Size out = backend_->getOutputSize();
  return designSize_.width > 0 ? out.width / designSize_.width : 1.f;
}

// Flips y as well as scaling: with a design of 480x320 on an output 960 pixels wide the scale is
// 2, and (10, 300) lands at (20, 40).
Vec2 Renderer::designToOutput(const Vec2& p) const {
  float s = getScale();
  return Vec2(p.x * s, (designSize_.height - p.y) * s);
}

Vec2 Renderer::outputToDesign(const Vec2& p) const {
  float s = getScale();
  if (s <= 0) return p;
  return Vec2(p.x / s, designSize_.height - p.y / s);
}

void Renderer::beginFrame(const Color4B& clear) {
  drawCalls_ = triangles_ = 0;
  if (!discarding_) backend_->beginFrame(clear);
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendFunc blend) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  TextureId id = texture ? texture->getId() : 0;
  if (!indices_.empty() && (id != batchTexture_ || blend != batchBlend_)) flush();
  batchTexture_ = id;
  batchBlend_ = blend;
  // Indices arrive relative to this call's vertices and are shifted past those already batched:
  // with four vertices pending, index 2 is stored as 6.
  const int base = static_cast<int>(xy_.size() / 2);
  const float s = getScale();
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    xy_.push_back(v.position.x * s);
    xy_.push_back((designSize_.height - v.position.y) * s);
    colors_.push_back(v.color);
    uv_.push_back(v.u);
    uv_.push_back(v.v);
  }
  for (int i = 0; i < indexCount; ++i) {
    int index = indices[i];
    if (index < 0 || index >= vertexCount) index = 0;  // a bad index must not read past the batch
    indices_.push_back(base + index);
  }
  triangles_ += indexCount / 3;
}

void Renderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Rect& uv, const Color4B& color,
                        BlendFunc blend) {
  // Corners start at the bottom while v runs down, so the bottom pair takes the larger v.
  const float u0 = uv.getMinX(), u1 = uv.getMaxX(), v0 = uv.getMinY(), v1 = uv.getMaxY();
  Vertex quad[4] = {{corners[0], color, u0, v1}, {corners[1], color, u1, v1},
                    {corners[2], color, u1, v0}, {corners[3], color, u0, v0}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, quad, 4, kIndices, 6, blend);
}

void Renderer::drawTextureRect(Texture2D* texture, const Rect& rect, const AffineTransform& transform,
                               const Size& size, const Color4B& color, BlendFunc blend) {
  if (!texture || size.width <= 0 || size.height <= 0) return;
  const Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(size.width, 0)),
                           transform.apply(Vec2(size.width, size.height)), transform.apply(Vec2(0, size.height))};
  const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
  drawQuad(texture, corners, Rect(rect.getMinX() / tw, rect.getMinY() / th, rect.size.width / tw, rect.size.height / th),
           color, blend);
}

void Renderer::drawSegments(const Segment* segments, int count, BlendFunc blend) {
  if (count <= 0) return;
  flush();
  const float s = getScale();
  segments_.resize(static_cast<size_t>(count));
  const float top = designSize_.height;
  for (int i = 0; i < count; ++i) {
    const Segment& in = segments[i];
    segments_[i] = Segment{Vec2(in.from.x * s, (top - in.from.y) * s), Vec2(in.to.x * s, (top - in.to.y) * s),
                           in.radius * s, in.color, in.roundEnds};
  }
  if (!discarding_) backend_->drawSegments(segments_.data(), count, blend);
  // Counted as one draw call whatever the number of segments; the triangle count is left alone.
  ++drawCalls_;
}

void Renderer::pushClip(const std::vector<Vec2>& designPolygon) {
  // Triangles still batched were submitted under the previous clip, so they must reach the backend
  // before it changes.
  flush();
  std::vector<Vec2> out;
  out.reserve(designPolygon.size());
  for (const Vec2& p : designPolygon) out.push_back(designToOutput(p));
  if (!discarding_) backend_->pushClip(out);
}

void Renderer::popClip() {
  flush();
  if (!discarding_) backend_->popClip();
}

void Renderer::flush() {
  if (indices_.empty()) return;
  if (!discarding_) {
    backend_->drawGeometry(batchTexture_, xy_.data(), colors_.data(), uv_.data(), static_cast<int>(colors_.size()),
                           indices_.data(), static_cast<int>(indices_.size()), batchBlend_);
  }
  // Counted while discarding too, and the batch is dropped all the same, so the next one starts
  // empty.
  ++drawCalls_;
  xy_.clear();
  colors_.clear();
  uv_.clear();
  indices_.clear();
}

void Renderer::endFrame(Image* capture) {
  flush();
  if (!discarding_) {
    // The capture has to come after the flush, to include the last batch, and before the backend's
    // endFrame. While discarding, the image is left untouched.
    if (capture) backend_->readPixels(*capture);
    backend_->endFrame();
  }
  lastDrawCalls_ = drawCalls_;
  lastTriangles_ = triangles_;
}

}  // namespace engine
