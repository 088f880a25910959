/*
 * Turns draws made in design points (y up) into output pixels (y down) and groups them before they
 * reach the backend. drawQuad and drawTextureRect end in drawTriangles, which converts vertices at
 * once and appends them to one shared batch. The batch goes out when the texture or blend changes,
 * before segments or a clip change, and at the end of the frame, so the drawing order is kept.
 * Each frame runs from beginFrame to endFrame, with pushClip and popClip paired in between.
 */
#include "render/Renderer.h"

#include "render/Texture2D.h"

namespace engine {

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}
Renderer::~Renderer() = default;

// Vertices already batched keep the mapping they were added with; only later draws use the new
// one.
void Renderer::setDesignArea(const Size& size, const Rect& viewport, const Color4B& bars) {
  designSize_ = size;
  viewport_ = viewport;
  barColor_ = bars;
}

Rect Renderer::getViewport() const {
  if (viewport_.size.width > 0 && viewport_.size.height > 0) return viewport_;
  const Size out = backend_->getOutputSize();
  return Rect(0, 0, out.width, out.height);
}

// Width alone sets the scale, for both axes: a 1920 pixel wide viewport over a 960 point design
// gives 2. Without a usable width it is 1, so callers can divide by it.
float Renderer::getScale() const {
  const float width = getViewport().size.width;
  return designSize_.width > 0 && width > 0 ? width / designSize_.width : 1.f;
}

Vec2 Renderer::designToOutput(const Vec2& p) const {
  const float s = getScale();
  const Rect v = getViewport();
  // With a 640 point high design at scale 2 and a viewport origin of (0, 40), the point (10, 630)
  // lands at (20, 60).
  return Vec2(v.origin.x + p.x * s, v.origin.y + (designSize_.height - p.y) * s);
}

Vec2 Renderer::outputToDesign(const Vec2& p) const {
  const float s = getScale();
  if (s <= 0) return p;
  const Rect v = getViewport();
  return Vec2((p.x - v.origin.x) / s, designSize_.height - (p.y - v.origin.y) / s);
}

void Renderer::beginFrame(const Color4B& clear) {
  drawCalls_ = triangles_ = 0;
  // With a viewport, the whole output starts in the bar colour and `clear` is not used.
  if (!discarding_) backend_->beginFrame(viewport_.size.width > 0 ? barColor_ : clear);
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendFunc blend) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  TextureId id = texture ? texture->getId() : 0;
  // A batch carries one texture and one blend, so the old one must go out before either is
  // replaced.
  if (!indices_.empty() && (id != batchTexture_ || blend != batchBlend_)) flush();
  batchTexture_ = id;
  batchBlend_ = blend;
  // Callers' indices count from their own first vertex. With 4 vertices already batched, a quad's
  // 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
  const int base = static_cast<int>(xy_.size() / 2);
  const float s = getScale();
  const Vec2 origin = getViewport().origin;
  const float top = designSize_.height;
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    xy_.push_back(origin.x + v.position.x * s);
    xy_.push_back(origin.y + (top - v.position.y) * s);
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
  const float u0 = uv.getMinX(), u1 = uv.getMaxX(), v0 = uv.getMinY(), v1 = uv.getMaxY();
  // v runs down the picture, so the bottom corners take the larger v.
  Vertex quad[4] = {{corners[0], color, u0, v1},
                    {corners[1], color, u1, v1},
                    {corners[2], color, u1, v0},
                    {corners[3], color, u0, v0}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, quad, 4, kIndices, 6, blend);
}

void Renderer::drawTextureRect(Texture2D* texture, const Rect& rect, const AffineTransform& transform, const Size& size,
                               const Color4B& color, BlendFunc blend) {
  if (!texture || size.width <= 0 || size.height <= 0) return;
  const Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(size.width, 0)),
                           transform.apply(Vec2(size.width, size.height)), transform.apply(Vec2(0, size.height))};
  const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
  // Pixels become fractions: columns 32 to 64 of a texture 128 wide give u from 0.25 to 0.5.
  drawQuad(texture, corners,
           Rect(rect.getMinX() / tw, rect.getMinY() / th, rect.size.width / tw, rect.size.height / th), color, blend);
}

void Renderer::drawSegments(const Segment* segments, int count, BlendFunc blend) {
  if (count <= 0) return;
  // Triangles batched earlier must lie beneath the segments.
  flush();
  const float s = getScale();
  segments_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Segment& in = segments[i];
    segments_[i] = Segment{designToOutput(in.from), designToOutput(in.to), in.radius * s, in.color, in.roundEnds};
  }
  if (!discarding_) backend_->drawSegments(segments_.data(), count, blend);
  // One call however many segments there are; they add nothing to the triangle count.
  ++drawCalls_;
}

void Renderer::pushClip(const std::vector<Vec2>& designPolygon) {
  // Triangles batched so far belong outside the new clip.
  flush();
  std::vector<Vec2> out;
  out.reserve(designPolygon.size());
  for (const Vec2& p : designPolygon) out.push_back(designToOutput(p));
  if (!discarding_) backend_->pushClip(out);
}

void Renderer::popClip() {
  // What is still batched was drawn under this clip, so it must go out before the clip is lifted.
  flush();
  if (!discarding_) backend_->popClip();
}

void Renderer::flush() {
  // An empty batch costs no draw call, so callers may flush freely.
  if (indices_.empty()) return;
  if (!discarding_) {
    backend_->drawGeometry(batchTexture_, xy_.data(), colors_.data(), uv_.data(), static_cast<int>(colors_.size()),
                           indices_.data(), static_cast<int>(indices_.size()), batchBlend_);
  }
  ++drawCalls_;
  xy_.clear();
  colors_.clear();
  uv_.clear();
  indices_.clear();
}

// What the scene drew outside the design area is covered, so the bars stay plain.
void Renderer::drawBars() {
  if (viewport_.size.width <= 0 || viewport_.size.height <= 0) return;
  const Size out = backend_->getOutputSize();
  const float x0 = viewport_.getMinX(), x1 = viewport_.getMaxX(), y0 = viewport_.getMinY(), y1 = viewport_.getMaxY();
  // The side bars take the full height, the others only the width between them. A 1440x1080
  // viewport at x 240 in a 1920x1080 output leaves two 240 pixel side bars; the other two have no
  // height and are skipped.
  const Rect bars[4] = {Rect(0, 0, x0, out.height), Rect(x1, 0, out.width - x1, out.height), Rect(x0, 0, x1 - x0, y0),
                        Rect(x0, y1, x1 - x0, out.height - y1)};
  for (const Rect& r : bars) {
    if (r.size.width <= 0 || r.size.height <= 0) continue;
    const float xy[8] = {r.getMinX(), r.getMinY(), r.getMaxX(), r.getMinY(),
                         r.getMaxX(), r.getMaxY(), r.getMinX(), r.getMaxY()};
    const Color4B colors[4] = {barColor_, barColor_, barColor_, barColor_};
    const float uv[8] = {};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    backend_->drawGeometry(0, xy, colors, uv, 4, kIndices, 6, BlendFunc::kNone);
    ++drawCalls_;
  }
}

// The bars follow the last batch so that they cover it, and the capture follows the bars so that
// it includes them. While discarding, `capture` is left untouched.
void Renderer::endFrame(Image* capture) {
  flush();
  if (!discarding_) drawBars();
  if (!discarding_) {
    if (capture) backend_->readPixels(*capture);
    backend_->endFrame();
  }
  lastDrawCalls_ = drawCalls_;
  lastTriangles_ = triangles_;
}

}  // namespace engine
