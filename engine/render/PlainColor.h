#pragma once
#include <cstdint>
#include <vector>

#include "base/Geometry.h"

namespace engine {

class Image;

// A picture whose texels are all one colour (a tinted white square, a flat panel) draws as
// that colour without sampling: backends send such triangles down their untextured path.
struct PlainColor {
  bool plain = false;
  Color4B color;
  // Whether every pixel of `image` is the same; an empty picture is not plain.
  static PlainColor of(const Image& image);
  static PlainColor of(const uint8_t* rgba, size_t pixelCount);
  bool isWhite() const { return plain && color == Color4B(255, 255, 255, 255); }
  // The vertex colours times the plain colour, truncated per channel as texel modulation is.
  void modulate(const Color4B* colors, int count, std::vector<Color4B>& out) const;
};

}  // namespace engine
