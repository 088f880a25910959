/*
 * Guards the decoding of pictures with limits on encoded bytes and declared dimensions. decode
 * empties the target, asks refusal for a reason, and hands the bytes to Image only when there is
 * none.
 */
#include "render/OutsidePicture.h"

#include <exception>

#include "base/Log.h"
#include "render/Image.h"
#include "render/PictureHeader.h"

namespace engine {

std::string OutsidePicture::refusal(const uint8_t* data, size_t size) {
  if (size > kMaxBytes) return formatString("%zu bytes, more than the %zu accepted", size, kMaxBytes);
  PictureHeader header;
  if (!PictureHeader::read(data, size, &header)) return "not a PNG or JPEG with a readable size";
  // Each side is tested alone: 2048 x 2048 passes, 2049 x 1 does not.
  if (header.width > kMaxSide || header.height > kMaxSide) {
    return formatString("it declares %u x %u pixels, more than %u x %u", header.width, header.height, kMaxSide,
                        kMaxSide);
  }
  return "";
}

bool OutsidePicture::decode(const uint8_t* data, size_t size, Image* image, const char* what) {
  *image = Image();
  const std::string why = refusal(data, size);
  if (!why.empty()) {
    log("OutsidePicture: %s refused: %s", what, why.c_str());
    return false;
  }
  // An exception such as a failed allocation becomes a logged false.
  try {
    if (image->initWithData(data, size)) return true;
  } catch (const std::exception& e) {
    log("OutsidePicture: %s could not be decoded (%s)", what, e.what());
  }
  *image = Image();
  return false;
}

}  // namespace engine
