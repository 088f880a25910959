/*
 * Builds layer bodies for the decoder tests by chaining three steps: ids to little-endian bytes,
 * bytes to a compressed stream, stream to base64. The steps are also usable alone, so a test can
 * damage the bytes in between.
 */
#include "TmxTestData.h"

#include <zlib.h>

namespace tmx_test {

std::string base64(const std::vector<uint8_t>& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes fill 24 bits, read out as four 6-bit digits. A lone byte 1 gives 0x010000, so
    // digits 0 and 16, then two pads: "AQ==".
    uint32_t chunk = static_cast<uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    out += digits[(chunk >> 18) & 63];
    out += digits[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
  }
  return out;
}

std::vector<uint8_t> littleEndian(const std::vector<uint32_t>& gids) {
  std::vector<uint8_t> bytes;
  for (uint32_t gid : gids) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(gid >> shift));
  }
  return bytes;
}

std::vector<uint8_t> compress(const std::vector<uint8_t>& bytes, Packing packing) {
  if (packing == Packing::kRaw) return bytes;
  z_stream stream{};
  // Window bits of 15 ask zlib for its own wrapper; adding 16 asks for a gzip one.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, packing == Packing::kGzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  // Room for the worst case lets one deflate call with Z_FINISH complete the stream.
  std::vector<uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string packedLayer(const std::vector<uint32_t>& gids, Packing packing) {
  return base64(compress(littleEndian(gids), packing));
}

}  // namespace tmx_test
