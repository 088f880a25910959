#include "render/PictureHeader.h"

#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t bigEndian16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

// Signature, then the IHDR chunk, which the format puts first.
bool readPng(const uint8_t* data, size_t size, PictureHeader* header) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  header->format = PictureHeader::Format::kPng;
  header->width = bigEndian32(data + 16);
  header->height = bigEndian32(data + 20);
  return true;
}

// A start-of-frame marker: the baseline, progressive and lossless kinds, not DHT, JPG or DAC.
bool isStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The segments up to the first start of frame, which holds the size the decoder will use.
bool readJpeg(const uint8_t* data, size_t size, PictureHeader* header) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 1 < size) {
    if (data[at] != 0xFF) return false;
    const uint8_t marker = data[at + 1];
    ++at;
    if (marker == 0xFF) continue;  // fill byte
    ++at;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // segments without a length
    if (marker == 0xD9 || marker == 0xDA) return false;                  // image data before any frame
    if (at + 2 > size) return false;
    const size_t length = bigEndian16(data + at);
    if (length < 2 || at + length > size) return false;
    if (isStartOfFrame(marker)) {
      if (length < 7) return false;
      header->format = PictureHeader::Format::kJpeg;
      header->height = bigEndian16(data + at + 3);
      header->width = bigEndian16(data + at + 5);
      return true;
    }
    at += length;
  }
  return false;
}

}  // namespace

bool PictureHeader::read(const uint8_t* data, size_t size, PictureHeader* header) {
  *header = PictureHeader();
  if (!data) return false;
  const bool known = readPng(data, size, header) || readJpeg(data, size, header);
  return known && header->width > 0 && header->height > 0;
}

}  // namespace engine
