#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Turns the text of a tile layer's <data> element into global tile ids. Every decoder knows the
// exact number of tiles it must produce, so a stream that says more or less is rejected and no
// buffer grows beyond the layer's size.
class TileDataDecoder {
 public:
  enum class Compression { kNone, kZlib, kGzip };

  // Standard alphabet; blanks and line breaks are skipped, padding is optional.
  static bool decodeBase64(const std::string& text, std::vector<uint8_t>& out, std::string& error);
  // Inflates exactly `expectedBytes`; a shorter, longer or corrupt stream fails.
  static bool inflate(const std::vector<uint8_t>& in, Compression compression, size_t expectedBytes,
                      std::vector<uint8_t>& out, std::string& error);
  // Little-endian 32-bit ids, as base64 layers store them.
  static bool gidsFromBytes(const std::vector<uint8_t>& bytes, size_t tileCount, std::vector<uint32_t>& gids,
                            std::string& error);
  // Comma-separated decimal ids; blanks around the numbers are allowed.
  static bool parseCsv(const std::string& text, size_t tileCount, std::vector<uint32_t>& gids, std::string& error);
  // The whole chain for one layer: encoding "csv" or "base64" with compression "", "zlib" or "gzip".
  static bool decode(const std::string& text, const std::string& encoding, const std::string& compression,
                     size_t tileCount, std::vector<uint32_t>& gids, std::string& error);
};

}  // namespace engine
