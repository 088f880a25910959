#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Image;

// Pictures that come from outside the bundled resources (downloaded data, master data): each
// is measured from its header first and decoded only within the limits, so a picture that
// declares a huge size cannot exhaust memory, and decoding never throws.
class OutsidePicture {
 public:
  static constexpr uint32_t kMaxSide = 2048;
  static constexpr size_t kMaxBytes = 8u << 20;

  // Why the encoded bytes are refused, or "" when they may be decoded.
  static std::string refusal(const uint8_t* data, size_t size);
  // Checks, then decodes into *image. False when refused (logged with `what` and the reason)
  // or when the bytes do not decode; *image is then empty.
  static bool decode(const uint8_t* data, size_t size, Image* image, const char* what);
};

}  // namespace engine
