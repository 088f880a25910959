#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Decodes JPEG bytes straight into straight-alpha RGBA rows (alpha 255), with no picture in
// between: the full-screen backgrounds are JPEGs, and the copy through a 24-bit picture cost
// as much again as the decoding itself.
class JpegDecoder {
 public:
  static bool isJpeg(const uint8_t* data, size_t size);
  // False, with `pixels` empty, when the bytes are no JPEG the decoder can read or the picture
  // is larger than kMaxPixels.
  static bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels);

  static constexpr size_t kMaxPixels = size_t{16384} * 16384;
};

}  // namespace engine
