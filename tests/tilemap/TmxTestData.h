#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tmx_test {

enum class Packing { kZlib, kGzip, kRaw };

std::string base64(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> littleEndian(const std::vector<uint32_t>& gids);
std::vector<uint8_t> compress(const std::vector<uint8_t>& bytes, Packing packing);
// A base64 layer body, compressed as asked.
std::string packedLayer(const std::vector<uint32_t>& gids, Packing packing);

}  // namespace tmx_test
