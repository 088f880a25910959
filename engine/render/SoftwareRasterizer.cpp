#include "render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/Image.h"
#include "render/SegmentShapes.h"

namespace engine {

SoftwareTexture::SoftwareTexture(const Image& image)
    : width(image.getWidth()), height(image.getHeight()), texels(image.pixels()) {
  survey();
}

SoftwareTexture::SoftwareTexture(Image&& image)
    : width(image.getWidth()), height(image.getHeight()), texels(image.releasePixels()) {
  survey();
}

void SoftwareTexture::survey() {
  opaque = true;
  for (size_t i = 3; i < texels.size() && opaque; i += 4) opaque = texels[i] == 255;
  if (width > 0 && height > 0 && texels.size() == static_cast<size_t>(width) * height * 4)
    plain = PlainColor::of(texels.data(), static_cast<size_t>(width) * height);
}

namespace {

// Products of two channels come down to a channel by truncation, term by term, as SDL's
// software blitters do; rounding instead would shift translucent areas by one step.
inline unsigned div255(unsigned x) { return x / 255; }

// One source pixel (straight alpha) onto one destination pixel.
template <BlendFunc B>
inline void blendPixel(uint8_t* d, unsigned r, unsigned g, unsigned b, unsigned a) {
  if constexpr (B == BlendFunc::kNone) {
    d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b), d[3] = uint8_t(a);
  } else if constexpr (B == BlendFunc::kAlpha) {
    if (a == 0) return;
    if (a == 255) {
      d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b), d[3] = 255;
      return;
    }
    const unsigned keep = 255 - a;
    d[0] = uint8_t(div255(r * a) + div255(d[0] * keep));
    d[1] = uint8_t(div255(g * a) + div255(d[1] * keep));
    d[2] = uint8_t(div255(b * a) + div255(d[2] * keep));
    d[3] = uint8_t(a + div255(d[3] * keep));
  } else if constexpr (B == BlendFunc::kAdditive) {
    d[0] = uint8_t(std::min(255u, d[0] + div255(r * a)));
    d[1] = uint8_t(std::min(255u, d[1] + div255(g * a)));
    d[2] = uint8_t(std::min(255u, d[2] + div255(b * a)));
  } else {  // kMultiply: the destination times the source colour; alpha stays
    d[0] = uint8_t(div255(r * d[0]));
    d[1] = uint8_t(div255(g * d[1]));
    d[2] = uint8_t(div255(b * d[2]));
  }
}

template <BlendFunc B>
void blendSpan(uint8_t* d, int count, const Color4B& c) {
  if (B == BlendFunc::kAlpha && c.a == 0) return;
  for (int i = 0; i < count; ++i, d += 4) blendPixel<B>(d, c.r, c.g, c.b, c.a);
}

// Small enough to inline where spans are short (segments): an opaque colour is a plain store.
template <BlendFunc B>
inline void fillSpan(uint8_t* d, int count, const Color4B& c) {
  if ((B == BlendFunc::kNone || B == BlendFunc::kAlpha) && (B == BlendFunc::kNone || c.a == 255)) {
    uint32_t packed;
    std::memcpy(&packed, &c, 4);
    uint32_t* p = reinterpret_cast<uint32_t*>(d);  // frame rows are 4-byte aligned
    for (int i = 0; i < count; ++i) p[i] = packed;
    return;
  }
  blendSpan<B>(d, count, c);
}

void fillSpan(uint8_t* d, int count, const Color4B& c, BlendFunc blend) {
  switch (blend) {
    case BlendFunc::kNone:
      return fillSpan<BlendFunc::kNone>(d, count, c);
    case BlendFunc::kAdditive:
      return fillSpan<BlendFunc::kAdditive>(d, count, c);
    case BlendFunc::kMultiply:
      return fillSpan<BlendFunc::kMultiply>(d, count, c);
    default:
      return fillSpan<BlendFunc::kAlpha>(d, count, c);
  }
}

// The first column whose centre lies at or right of x, within [0, limit]; not-a-number gives 0.
inline int firstCentreAtOrAfter(float x, int limit) {
  float v = x - 0.5f;   // the answer is v rounded up
  v = v > 0 ? v : 0.f;  // written so that they compile to min and max, without branches
  const float last = static_cast<float>(limit);
  v = v < last ? v : last;
  const int whole = static_cast<int>(v);  // v is not negative: truncation rounds down
  return whole + (static_cast<float>(whole) < v);
}

// A value that varies linearly over a triangle, as value = at + dx * x + dy * y.
struct Plane {
  float at = 0, dx = 0, dy = 0;
  Plane() = default;
  Plane(const float* p0, const float* p1, const float* p2, float a0, float a1, float a2) {
    const float x1 = p1[0] - p0[0], y1 = p1[1] - p0[1], x2 = p2[0] - p0[0], y2 = p2[1] - p0[1];
    const float det = x1 * y2 - x2 * y1;
    dx = ((a1 - a0) * y2 - (a2 - a0) * y1) / det;
    dy = ((a2 - a0) * x1 - (a1 - a0) * x2) / det;
    at = a0 - dx * p0[0] - dy * p0[1];
  }
  float operator()(float x, float y) const { return at + dx * x + dy * y; }
};

inline unsigned channel(float v) { return v <= 0 ? 0u : v >= 255 ? 255u : static_cast<unsigned>(v + 0.5f); }

}  // namespace

namespace {

// How a triangle's pixels get their colour: the texture (or white) times the vertex colour.
struct Shading {
  const SoftwareTexture* texture = nullptr;
  bool uniform = true;  // one colour for the whole triangle
  Color4B color;
  Plane u, v, r, g, b, a;  // u and v in texels
};

// The frame being drawn into.
struct Target {
  uint8_t* pixels;
  int width, height;
  uint8_t* row(int y) const { return pixels + static_cast<size_t>(y) * width * 4; }
};

// A texel coordinate cut into [0, limit] before the conversion, which would be undefined out of
// range; not-a-number gives 0.
inline int clampedTexel(float t, float limit) {
  if (!(t > 0)) return 0;
  return static_cast<int>(t < limit ? t : limit);
}

// Texels under one colour along a row: the common case (sprites, labels), kept lean. Without
// kClamp the caller has made sure every coordinate of the row lies inside the texture.
template <BlendFunc B, bool kTint, bool kClamp>
void sampleSpan(uint8_t* d, int count, float u, float v, float du, float dv, const SoftwareTexture& t,
                const Color4B& c) {
  const uint8_t* texels = t.texels.data();
  const float maxU = t.width - 1.f, maxV = t.height - 1.f;
  for (int i = 0; i < count; ++i, d += 4, u += du, v += dv) {
    const int tx = kClamp ? clampedTexel(u, maxU) : static_cast<int>(u);
    const int ty = kClamp ? clampedTexel(v, maxV) : static_cast<int>(v);
    const uint8_t* p = texels + (static_cast<size_t>(ty) * t.width + tx) * 4;
    if (B == BlendFunc::kAlpha && p[3] == 0) continue;
    if (kTint) {
      blendPixel<B>(d, div255(p[0] * c.r), div255(p[1] * c.g), div255(p[2] * c.b), div255(p[3] * c.a));
    } else {
      blendPixel<B>(d, p[0], p[1], p[2], p[3]);
    }
  }
}

template <BlendFunc B>
void sampleSpan(uint8_t* d, int count, float u, float v, float du, float dv, const SoftwareTexture& t,
                const Color4B& c) {
  // Truncation takes anything in (-1, size) inside; the margins absorb the drift of the sums.
  const float lastU = u + du * (count - 1), lastV = v + dv * (count - 1);
  const bool inside = std::min(u, lastU) > -0.9f && std::max(u, lastU) < t.width - 0.1f && std::min(v, lastV) > -0.9f &&
                      std::max(v, lastV) < t.height - 0.1f;
  const bool tint = !(c == Color4B(255, 255, 255, 255));
  if (inside && !tint) return sampleSpan<B, false, false>(d, count, u, v, du, dv, t, c);
  if (inside) return sampleSpan<B, true, false>(d, count, u, v, du, dv, t, c);
  if (!tint) return sampleSpan<B, false, true>(d, count, u, v, du, dv, t, c);
  sampleSpan<B, true, true>(d, count, u, v, du, dv, t, c);
}

// Any other shading: vertex colours that vary over the triangle.
template <BlendFunc B>
void shadeSpan(uint8_t* d, int x0, int x1, float yc, const Shading& s) {
  const float xc = x0 + 0.5f;
  const SoftwareTexture* t = s.texture;
  const float maxU = t ? t->width - 1.f : 0, maxV = t ? t->height - 1.f : 0;
  float u = s.u(xc, yc), v = s.v(xc, yc);
  float r = s.r(xc, yc), g = s.g(xc, yc), b = s.b(xc, yc), a = s.a(xc, yc);
  d += 4 * x0;
  for (int x = x0; x < x1; ++x, d += 4, u += s.u.dx, v += s.v.dx, r += s.r.dx, g += s.g.dx, b += s.b.dx, a += s.a.dx) {
    unsigned tr = 255, tg = 255, tb = 255, ta = 255;
    if (t) {
      const int tx = clampedTexel(u, maxU), ty = clampedTexel(v, maxV);
      const uint8_t* texel = t->texels.data() + (static_cast<size_t>(ty) * t->width + tx) * 4;
      tr = texel[0], tg = texel[1], tb = texel[2], ta = texel[3];
      if (B == BlendFunc::kAlpha && ta == 0) continue;
    }
    blendPixel<B>(d, div255(tr * channel(r)), div255(tg * channel(g)), div255(tb * channel(b)),
                  div255(ta * channel(a)));
  }
}

void shadeSpan(uint8_t* d, int x0, int x1, float yc, const Shading& s, BlendFunc blend) {
  if (!s.texture && s.uniform) return fillSpan(d + 4 * x0, x1 - x0, s.color, blend);
  if (s.uniform) {
    const float xc = x0 + 0.5f;
    const float u = s.u(xc, yc), v = s.v(xc, yc);
    d += 4 * x0;
    switch (blend) {
      case BlendFunc::kNone:
        return sampleSpan<BlendFunc::kNone>(d, x1 - x0, u, v, s.u.dx, s.v.dx, *s.texture, s.color);
      case BlendFunc::kAdditive:
        return sampleSpan<BlendFunc::kAdditive>(d, x1 - x0, u, v, s.u.dx, s.v.dx, *s.texture, s.color);
      case BlendFunc::kMultiply:
        return sampleSpan<BlendFunc::kMultiply>(d, x1 - x0, u, v, s.u.dx, s.v.dx, *s.texture, s.color);
      default:
        return sampleSpan<BlendFunc::kAlpha>(d, x1 - x0, u, v, s.u.dx, s.v.dx, *s.texture, s.color);
    }
  }
  switch (blend) {
    case BlendFunc::kNone:
      return shadeSpan<BlendFunc::kNone>(d, x0, x1, yc, s);
    case BlendFunc::kAdditive:
      return shadeSpan<BlendFunc::kAdditive>(d, x0, x1, yc, s);
    case BlendFunc::kMultiply:
      return shadeSpan<BlendFunc::kMultiply>(d, x0, x1, yc, s);
    default:
      return shadeSpan<BlendFunc::kAlpha>(d, x0, x1, yc, s);
  }
}

// x where the edge from a to b (a above b) crosses the row at y. Both triangles that share an
// edge see it with the same ends in the same order, so they agree on it to the bit.
inline float edgeX(const float* a, const float* b, float y) {
  return a[0] + (y - a[1]) * ((b[0] - a[0]) / (b[1] - a[1]));
}

// The texel coordinates of a triangle's corners as SDL's software renderer spans them: whole
// texels, and a span of n texels from the first corner's texel to the last covers n - 1 of them.
// Kept so that headless frames show the texels they always showed.
void texelSpan(float* s) {
  for (int i = 0; i < 3; ++i) s[i] = std::isfinite(s[i]) ? std::trunc(s[i]) : 0.f;
  const float lo = std::min({s[0], s[1], s[2]}), hi = std::max({s[0], s[1], s[2]});
  if (hi - lo < 1) return;
  const float k = (hi - lo - 1) / (hi - lo);
  for (int i = 0; i < 3; ++i) s[i] = lo + (s[i] - lo) * k;
}

bool finite(const float* p) { return std::isfinite(p[0]) && std::isfinite(p[1]); }

void drawTriangle(const Target& target, const float* p0, const float* p1, const float* p2, const Shading& shading,
                  BlendFunc blend) {
  const float* v[3] = {p0, p1, p2};
  std::sort(v, v + 3, [](const float* a, const float* b) { return a[1] < b[1] || (a[1] == b[1] && a[0] < b[0]); });
  const int rowBegin = firstCentreAtOrAfter(v[0][1], target.height),
            rowEnd = firstCentreAtOrAfter(v[2][1], target.height);
  for (int y = rowBegin; y < rowEnd; ++y) {
    const float yc = y + 0.5f;
    const float across = edgeX(v[0], v[2], yc);
    const float side = yc < v[1][1] ? edgeX(v[0], v[1], yc) : edgeX(v[1], v[2], yc);
    const int x0 = firstCentreAtOrAfter(std::min(across, side), target.width);
    const int x1 = firstCentreAtOrAfter(std::max(across, side), target.width);
    if (x0 < x1) shadeSpan(target.row(y), x0, x1, yc, shading, blend);
  }
}

}  // namespace

// Pixels of one row of a shape: the first one's index in the frame and how many.
struct Span {
  size_t first;
  int count;
};

// The spans of the last few runs of segments drawn. A drawn line stays the same from frame to
// frame, or grows at its end: its spans are kept and only new segments are worked out again.
class SegmentSpanCache {
 public:
  struct Run {
    BlendFunc blend = BlendFunc::kAlpha;
    std::vector<Segment> segments;
    std::vector<size_t> spanEnd;  // per segment: where its spans end
    std::vector<Span> spans;
    uint64_t lastUse = 0;
  };
  // The kept run that begins as this one does (cut to what they share), or a fresh one.
  Run& find(const Segment* segments, int count, BlendFunc blend) {
    ++clock_;
    Run* oldest = &runs_[0];
    for (Run& run : runs_) {
      if (run.blend == blend && !run.segments.empty() && same(run.segments[0], segments[0])) {
        size_t shared = 1;
        const size_t limit = std::min(run.segments.size(), static_cast<size_t>(count));
        while (shared < limit && same(run.segments[shared], segments[shared])) ++shared;
        keep(run, shared);
        run.lastUse = clock_;
        return run;
      }
      if (run.lastUse < oldest->lastUse) oldest = &run;
    }
    keep(*oldest, 0);
    oldest->blend = blend;
    oldest->lastUse = clock_;
    return *oldest;
  }

 private:
  static bool same(const Segment& a, const Segment& b) {
    return a.from == b.from && a.to == b.to && a.radius == b.radius && a.color == b.color && a.roundEnds == b.roundEnds;
  }
  static void keep(Run& run, size_t segments) {
    run.segments.resize(segments);
    run.spanEnd.resize(segments);
    run.spans.resize(segments ? run.spanEnd.back() : 0);
  }
  Run runs_[8];
  uint64_t clock_ = 0;
};

namespace {

template <BlendFunc B>
void fillSegmentSpans(const Target& target, const SegmentSpanCache::Run& run, const Segment* segments, int count) {
  size_t span = 0;
  for (int i = 0; i < count; ++i) {
    const Color4B color = segments[i].color;
    for (const size_t end = run.spanEnd[i]; span < end; ++span)
      fillSpan<B>(target.pixels + 4 * run.spans[span].first, run.spans[span].count, color);
  }
}

// The spans of one segment: its shape's rows (SegmentShapes), placed at its start's whole
// pixel and cut to the frame. Ends are cut to whole pixels as triangle corners are (the
// conversion truncates as std::trunc would); ends beyond reach, not-a-number among them, and
// radii that are not above zero draw nothing.
// `joined`: the start is the end of the segment drawn just before, as round and of the same
// radius and colour, and drawing it again would change nothing; its round end is left out.
void segmentSpans(const Target& target, const Segment& s, SegmentShapes& shapes, bool joined,
                  std::vector<SegmentShapeRow>& scratch, std::vector<Span>& out) {
  const auto reach = [](float v) { return v > -1e9f && v < 1e9f; };
  if (!(s.radius > 0 && s.radius < 1e9f) || !reach(s.from.x) || !reach(s.from.y) || !reach(s.to.x) || !reach(s.to.y))
    return;
  const int fromX = static_cast<int>(s.from.x), fromY = static_cast<int>(s.from.y);
  const SegmentShapeKey key{static_cast<int>(s.to.x) - fromX, static_cast<int>(s.to.y) - fromY, s.radius, s.roundEnds,
                            joined};
  for (const SegmentShapeRow& row : shapes.rowsOf(key, -fromY, target.height - fromY, scratch)) {
    const long long y = static_cast<long long>(fromY) + row.dy;
    if (y < 0 || y >= target.height) continue;
    const long long x0 = std::max<long long>(0, static_cast<long long>(fromX) + row.x0);
    const long long x1 = std::min<long long>(target.width, static_cast<long long>(fromX) + row.x1);
    if (x0 < x1)
      out.push_back(Span{static_cast<size_t>(y) * target.width + static_cast<size_t>(x0), static_cast<int>(x1 - x0)});
  }
}

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      frame_(static_cast<size_t>(width_) * height_ * 4),
      segmentShapes_(std::make_unique<SegmentShapes>()),
      segmentSpans_(std::make_unique<SegmentSpanCache>()) {}

SoftwareRasterizer::~SoftwareRasterizer() = default;

void SoftwareRasterizer::clear(const Color4B& color) {
  fillSpan<BlendFunc::kNone>(frame_.data(), width_ * height_, color);
}

void SoftwareRasterizer::copyTo(Image& out) const {
  Image image(width_, height_);
  std::memcpy(image.pixels().data(), frame_.data(), frame_.size());
  out = std::move(image);
}

void SoftwareRasterizer::drawTriangles(const SoftwareTexture* texture, const float* xy, const Color4B* colors,
                                       const float* uv, int vertexCount, const int* indices, int indexCount,
                                       BlendFunc blend) {
  const Target target{frame_.data(), width_, height_};
  Shading shading;
  shading.texture = texture && !texture->texels.empty() ? texture : nullptr;
  if (shading.texture && shading.texture->plain.plain) {
    // One colour everywhere: the texels add nothing but a multiplication.
    if (!shading.texture->plain.isWhite()) {
      shading.texture->plain.modulate(colors, vertexCount, plainScratch_);
      colors = plainScratch_.data();
    }
    shading.texture = nullptr;
  }
  for (int t = 0; t + 2 < indexCount; t += 3) {
    const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
    if (std::min({i0, i1, i2}) < 0 || std::max({i0, i1, i2}) >= vertexCount) continue;
    const float q0[2] = {std::trunc(xy[2 * i0]), std::trunc(xy[2 * i0 + 1])};
    const float q1[2] = {std::trunc(xy[2 * i1]), std::trunc(xy[2 * i1 + 1])};
    const float q2[2] = {std::trunc(xy[2 * i2]), std::trunc(xy[2 * i2 + 1])};
    const float *p0 = q0, *p1 = q1, *p2 = q2;
    if (!finite(p0) || !finite(p1) || !finite(p2)) continue;
    const float area = (p1[0] - p0[0]) * (p2[1] - p0[1]) - (p2[0] - p0[0]) * (p1[1] - p0[1]);
    if (area == 0) continue;
    const Color4B &c0 = colors[i0], &c1 = colors[i1], &c2 = colors[i2];
    shading.uniform = c0 == c1 && c1 == c2;
    shading.color = c0;
    if (!shading.uniform) {
      shading.r = Plane(p0, p1, p2, c0.r, c1.r, c2.r);
      shading.g = Plane(p0, p1, p2, c0.g, c1.g, c2.g);
      shading.b = Plane(p0, p1, p2, c0.b, c1.b, c2.b);
      shading.a = Plane(p0, p1, p2, c0.a, c1.a, c2.a);
    }
    if (shading.texture && uv) {
      const float w = static_cast<float>(shading.texture->width), h = static_cast<float>(shading.texture->height);
      const float *t0 = uv + 2 * i0, *t1 = uv + 2 * i1, *t2 = uv + 2 * i2;
      float u[3] = {t0[0] * w, t1[0] * w, t2[0] * w}, v[3] = {t0[1] * h, t1[1] * h, t2[1] * h};
      texelSpan(u);
      texelSpan(v);
      shading.u = Plane(p0, p1, p2, u[0], u[1], u[2]);
      shading.v = Plane(p0, p1, p2, v[0], v[1], v[2]);
    }
    drawTriangle(target, p0, p1, p2, shading, blend);
  }
}

void SoftwareRasterizer::drawSegments(const Segment* segments, int count, BlendFunc blend) {
  if (count <= 0) return;
  const Target target{frame_.data(), width_, height_};
  SegmentSpanCache::Run& run = segmentSpans_->find(segments, count, blend);
  const size_t fresh = count - run.segments.size();
  run.segments.reserve(count);
  run.spanEnd.reserve(count);
  run.spans.reserve(run.spans.size() + 8 * fresh);  // a short segment takes about five rows
  for (int i = static_cast<int>(run.segments.size()); i < count; ++i) {
    const Segment& s = segments[i];
    const bool opaque = blend == BlendFunc::kNone || (blend == BlendFunc::kAlpha && s.color.a == 255);
    // A line drawn as a chain repeats every joint's round end: once is enough where a second
    // coat changes nothing.
    const bool joined = opaque && i > 0 && s.roundEnds && segments[i - 1].roundEnds && segments[i - 1].to == s.from &&
                        segments[i - 1].radius == s.radius && segments[i - 1].color == s.color;
    segmentSpans(target, s, *segmentShapes_, joined, shapeScratch_, run.spans);
    run.segments.push_back(s);
    run.spanEnd.push_back(run.spans.size());
  }
  switch (blend) {
    case BlendFunc::kNone:
      return fillSegmentSpans<BlendFunc::kNone>(target, run, segments, count);
    case BlendFunc::kAdditive:
      return fillSegmentSpans<BlendFunc::kAdditive>(target, run, segments, count);
    case BlendFunc::kMultiply:
      return fillSegmentSpans<BlendFunc::kMultiply>(target, run, segments, count);
    default:
      return fillSegmentSpans<BlendFunc::kAlpha>(target, run, segments, count);
  }
}

}  // namespace engine
