/*
 * Small value types for 2-D points, sizes, rectangles, colours and affine transforms, copied
 * freely and owning nothing. Rect is built from Vec2 and Size, and the colour types convert from
 * fewer channels to more and from bytes to floats. Equality is exact throughout, with no tolerance
 * for float rounding.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  // Enough for comparing distances, and saves the square root.
  float lengthSquared() const { return x * x + y * y; }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // Positive when o lies counter-clockwise from this vector with y pointing up: (1, 0) cross (0,
  // 1) is 1. Parallel vectors give 0.
  float cross(const Vec2& o) const { return x * o.y - y * o.x; }
  Vec2 getNormalized() const {
    float l = length();
    // (3, 4) has length 5 and becomes (0.6, 0.8). A zero vector stays zero instead of being
    // divided by 0.
    return l > 0 ? Vec2(x / l, y / l) : Vec2();
  }
  static const Vec2 ZERO;
};
// Defined after the struct because the type is incomplete inside its own body; inline lets many
// sources include this header without duplicate definitions.
inline const Vec2 Vec2::ZERO{0, 0};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
  static const Size ZERO;
};
inline const Size Size::ZERO{0, 0};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float getMinX() const { return origin.x; }
  float getMinY() const { return origin.y; }
  float getMaxX() const { return origin.x + size.width; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMidY() const { return origin.y + size.height / 2; }
  bool containsPoint(const Vec2& p) const {
    // Edges belong to the rectangle: one from 0 to 10 contains 10, so two neighbours both contain
    // a point on their shared edge. With a negative width or height no point is inside.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  bool intersectsRect(const Rect& r) const {
    // Negates the cases where one rectangle lies wholly beside the other. Touching counts as
    // intersecting: 0..10 and 10..20 overlap at 10.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
  }
  bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
};

struct Color3B {
  // A default colour is white here, and opaque white in the types with alpha.
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }
  static const Color3B WHITE, BLACK, GRAY, RED, GREEN, BLUE, YELLOW;
};
inline const Color3B Color3B::WHITE{255, 255, 255};
inline const Color3B Color3B::BLACK{0, 0, 0};
inline const Color3B Color3B::GRAY{166, 166, 166};
inline const Color3B Color3B::RED{255, 0, 0};
inline const Color3B Color3B::GREEN{0, 255, 0};
inline const Color3B Color3B::BLUE{0, 0, 255};
inline const Color3B Color3B::YELLOW{255, 255, 0};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Divides by 255 so that full intensity is exactly 1; a byte of 51 becomes 0.2.
  explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
  bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // The defaults form the identity, which leaves points unchanged.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this applied after `inner`.
  AffineTransform concat(const AffineTransform& inner) const {
    // Order matters. With this moving x by 10 and inner scaling by 2, (1, 1) goes to (2, 2) and
    // then (12, 2); the other way round it would be (22, 2).
    AffineTransform r;
    r.a = a * inner.a + c * inner.b;
    r.b = b * inner.a + d * inner.b;
    r.c = a * inner.c + c * inner.d;
    r.d = b * inner.c + d * inner.d;
    r.tx = a * inner.tx + c * inner.ty + tx;
    r.ty = b * inner.tx + d * inner.ty + ty;
    return r;
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned in its place,
    // so a caller that must know has to test the determinant itself.
    if (det == 0) return AffineTransform{};
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset is the old one taken back through the inverted matrix. For scale 2 and tx 10, a
    // is 0.5 and tx is -5, so 12 returns to 1.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
  }
  static const AffineTransform IDENTITY;
};
inline const AffineTransform AffineTransform::IDENTITY{};

Rect rectApplyTransform(const Rect& rect, const AffineTransform& t);

}  // namespace engine
