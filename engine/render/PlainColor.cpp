/*
 * Detects pictures made of a single colour and multiplies vertex colours by it.
 */
#include "render/PlainColor.h"

#include <cstring>

#include "render/Image.h"

namespace engine {

PlainColor PlainColor::of(const Image& image) {
  if (image.isEmpty()) return PlainColor();
  return of(image.pixels().data(), static_cast<size_t>(image.getWidth()) * image.getHeight());
}

PlainColor PlainColor::of(const uint8_t* rgba, size_t pixelCount) {
  PlainColor result;
  if (!rgba || pixelCount == 0) return result;
  // Compares each pixel with the first and stops at the first difference; a lone pixel counts as
  // plain.
  for (size_t i = 1; i < pixelCount; ++i) {
    if (std::memcmp(rgba, rgba + 4 * i, 4) != 0) return result;
  }
  result.plain = true;
  result.color = Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
  return result;
}

void PlainColor::modulate(const Color4B* colors, int count, std::vector<Color4B>& out) const {
  out.resize(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    const Color4B& c = colors[i];
    // Integer division truncates: 200 * 128 / 255 gives 100, while 255 leaves a channel unchanged.
    out[i] = Color4B(uint8_t(c.r * color.r / 255), uint8_t(c.g * color.g / 255), uint8_t(c.b * color.b / 255),
                     uint8_t(c.a * color.a / 255));
  }
}

}  // namespace engine
