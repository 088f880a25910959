#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace masterdata {

// The tile ids of one TMX tile layer, in the encodings the game reads: CSV, or Base64 with
// no compression, zlib or gzip. Flip bits are masked off.
class TileLayerData {
 public:
  // `encoding` and `compression` are the <data> element's attributes ("" when absent).
  // False with *fault set when the data cannot be read or does not hold exactly `count`
  // tiles.
  static bool decode(const std::string& encoding, const std::string& compression, const std::string& text,
                     size_t count, std::vector<uint32_t>* gids, std::string* fault);

  // Tiled's flip and rotation flags in the top four bits.
  static constexpr uint32_t kGidMask = 0x0FFFFFFFu;
};

}  // namespace masterdata
