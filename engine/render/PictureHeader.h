#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// The size a PNG or JPEG declares in its header, read without decoding a pixel: a picture
// can be measured before any memory is asked for on its behalf.
struct PictureHeader {
  enum class Format { kUnknown, kPng, kJpeg };
  Format format = Format::kUnknown;
  uint32_t width = 0;
  uint32_t height = 0;

  // False when the bytes are neither a PNG nor a JPEG whose header gives a non-zero size.
  static bool read(const uint8_t* data, size_t size, PictureHeader* header);
};

}  // namespace engine
