/*
 * Checks how layer text is decoded into 32-bit tile ids. Known ids are packed by the tmx_test
 * helpers and must come back unchanged from each packing, a table of damaged inputs must be
 * refused with an error text, and the CSV parser is also called directly.
 */
#include <gtest/gtest.h>

#include "TmxTestData.h"
#include "tilemap/TileDataDecoder.h"

using engine::TileDataDecoder;
using tmx_test::Packing;

namespace {

// Six ids, or 24 bytes unpacked. 70000 needs more than 16 bits and the last value sets all 32, so
// a lost or swapped byte would show.
const std::vector<uint32_t> kGids = {1, 0, 0x80000005u, 70000, 3, 0xFFFFFFFFu};

struct PackingCase {
  Packing packing;
  const char* compression;
};

class TileDataRoundTrip : public testing::TestWithParam<PackingCase> {};

// Unlike the map's layers, the decoder leaves the flag bits in place, so the result must equal the
// input exactly.
TEST_P(TileDataRoundTrip, DecodesEveryIdWithItsFlags) {
  std::vector<uint32_t> gids;
  std::string error;
  // The surrounding blanks and line breaks imitate an indented XML element, and the decoder has to
  // ignore them.
  std::string text = "\n   " + tmx_test::packedLayer(kGids, GetParam().packing) + "\n  ";
  ASSERT_TRUE(TileDataDecoder::decode(text, "base64", GetParam().compression, kGids.size(), gids, error)) << error;
  EXPECT_EQ(gids, kGids);
}

INSTANTIATE_TEST_SUITE_P(Packings, TileDataRoundTrip,
                         testing::Values(PackingCase{Packing::kZlib, "zlib"}, PackingCase{Packing::kGzip, "gzip"},
                                         PackingCase{Packing::kRaw, ""}));

// The tiles field is the count the layer claims to have, which the decoded data must match
// exactly.
struct BadInput {
  const char* label;
  std::string text;
  const char* encoding;
  const char* compression;
  size_t tiles;
};

std::string zlibOf(const std::vector<uint32_t>& gids) { return tmx_test::packedLayer(gids, Packing::kZlib); }

// A zlib stream ends in a four-byte checksum, so removing six bytes cuts into the compressed data
// as well.
std::string truncatedZlib() {
  auto bytes = tmx_test::compress(tmx_test::littleEndian(kGids), Packing::kZlib);
  bytes.resize(bytes.size() - 6);
  return tmx_test::base64(bytes);
}

std::string zlibBomb() {
  // A megabyte of zeros squeezed into a few hundred bytes, declared as a four-tile layer.
  return tmx_test::base64(tmx_test::compress(std::vector<uint8_t>(1 << 20, 0), Packing::kZlib));
}

class TileDataRejects : public testing::TestWithParam<BadInput> {};

TEST_P(TileDataRejects, WithAReason) {
  const BadInput& c = GetParam();
  std::vector<uint32_t> gids;
  std::string error;
  EXPECT_FALSE(TileDataDecoder::decode(c.text, c.encoding, c.compression, c.tiles, gids, error)) << c.label;
  EXPECT_FALSE(error.empty()) << c.label;
}

// The six ids unpack to 24 bytes: too long for 4 tiles (16 bytes) and too short for 8 (32 bytes).
// A fifth base64 digit carries just six bits, which is no whole byte, and 4294967296 is one more
// than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileDataRejects,
    testing::Values(BadInput{"character outside base64", "AAAA$AAA", "base64", "", 1},
                    BadInput{"data after padding", "AA==AAAA", "base64", "", 1},
                    BadInput{"dangling base64 digit", "AAAAA", "base64", "", 1},
                    BadInput{"raw bytes too few", tmx_test::packedLayer({1, 2}, Packing::kRaw), "base64", "", 3},
                    BadInput{"not a zlib stream", tmx_test::base64({'n', 'o', 't', 'z', 'l', 'i', 'b', '!'}), "base64",
                             "zlib", 2},
                    BadInput{"zlib stream labelled gzip", zlibOf(kGids), "base64", "gzip", kGids.size()},
                    BadInput{"truncated zlib stream", truncatedZlib(), "base64", "zlib", kGids.size()},
                    BadInput{"zlib stream longer than the layer", zlibOf(kGids), "base64", "zlib", 4},
                    BadInput{"zlib stream shorter than the layer", zlibOf(kGids), "base64", "zlib", 8},
                    BadInput{"zlib bomb", zlibBomb(), "base64", "zlib", 4},
                    BadInput{"unsupported compression", zlibOf(kGids), "base64", "zstd", kGids.size()},
                    BadInput{"unsupported encoding", "1,2", "hex", "", 2},
                    BadInput{"csv too few", "1,2,3", "csv", "", 4}, BadInput{"csv too many", "1,2,3,4,5", "csv", "", 4},
                    BadInput{"csv trailing comma", "1,2,3,4,", "csv", "", 4},
                    BadInput{"csv word", "1,two,3,4", "csv", "", 4}, BadInput{"csv negative", "1,-2,3,4", "csv", "", 4},
                    BadInput{"csv beyond 32 bits", "1,4294967296,3,4", "csv", "", 4},
                    BadInput{"compressed csv", "1,2", "csv", "zlib", 2}),
    [](const testing::TestParamInfo<BadInput>& info) {
      std::string name = info.param.label;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for negative char values.
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(TileDataCsv, AcceptsBlanksLineBreaksAndTheFullIdRange) {
  std::vector<uint32_t> gids;
  std::string error;
  // 2147483653 is 0x80000005. Blanks around a comma and a final line break are fine, whereas the
  // table above refuses a trailing comma.
  ASSERT_TRUE(TileDataDecoder::parseCsv("\n1, 0 ,\n2147483653,\r\n4294967295\n", 4, gids, error)) << error;
  EXPECT_EQ(gids, (std::vector<uint32_t>{1, 0, 0x80000005u, 0xFFFFFFFFu}));
}

}  // namespace
