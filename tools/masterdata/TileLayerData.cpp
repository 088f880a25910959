/*
 * Turns the text of a layer into a list of tile ids. CSV numbers are parsed directly, while Base64
 * text becomes bytes, is inflated if compressed, and is then read as 32-bit words. Both paths mask
 * the flip bits and succeed only when the layer holds exactly the wanted number of tiles.
 */
#include "TileLayerData.h"

#include <zlib.h>

#include <cstdlib>

namespace masterdata {
namespace {

// Pieces that are blank after trimming are skipped, so a comma at the end of the data adds no
// tile. Reading stops once `count` ids are stored.
bool decodeCsv(const std::string& text, size_t count, std::vector<uint32_t>* gids, std::string* fault) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(',', pos);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(pos, end - pos);
    size_t first = piece.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) {
      size_t last = piece.find_last_not_of(" \t\r\n");
      std::string number = piece.substr(first, last - first + 1);
      char* stop = nullptr;
      unsigned long long value = std::strtoull(number.c_str(), &stop, 10);
      // strtoull accepts a minus sign and wraps the value, so the sign is refused separately. A
      // number too large for it comes back as its maximum, which the 32-bit limit catches.
      if (number[0] == '-' || *stop != '\0' || value > 0xFFFFFFFFull) {
        *fault = "\"" + number + "\" is not a tile id";
        return false;
      }
      if (gids->size() >= count) break;
      gids->push_back(static_cast<uint32_t>(value) & TileLayerData::kGidMask);
    }
    pos = end + 1;
  }
  return true;
}

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool decodeBase64(const std::string& text, std::string* bytes) {
  unsigned buffer = 0;
  int bits = 0;
  bool padded = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    int value = base64Value(c);
    if (value < 0 || padded) return false;
    // Older bits shift out of the top harmlessly, since only the newest `bits` are still needed.
    // "AQAAAA==" brings 36 bits: four bytes 1, 0, 0, 0 and four left-over bits that are dropped.
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes->push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return true;
}

// zlib or gzip (told apart by the header); at most `limit` bytes out.
bool inflateBytes(const std::string& in, size_t limit, std::string* out) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
  // The spare byte leaves room in the output when the data is exactly `limit` bytes, so inflate
  // can still reach the end of the stream; much longer data fills the buffer and ends without
  // Z_STREAM_END.
  out->assign(limit + 1, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = reinterpret_cast<Bytef*>(out->data());
  stream.avail_out = static_cast<uInt>(out->size());
  int rc = inflate(&stream, Z_FINISH);
  size_t produced = out->size() - stream.avail_out;
  inflateEnd(&stream);
  out->resize(produced);
  return rc == Z_STREAM_END;
}

bool readLittleEndian(const std::string& bytes, size_t count, std::vector<uint32_t>* gids, std::string* fault) {
  if (bytes.size() != count * 4) {
    *fault = "the layer holds " + std::to_string(bytes.size() / 4) + " tiles";
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    uint32_t value = 0;
    // Goes from the highest byte down, so bytes 1, 4, 0, 0 give 1025 on any host. The unsigned
    // cast keeps bytes from 0x80 up from being sign-extended over the higher bits.
    for (int k = 3; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[i * 4 + static_cast<size_t>(k)]);
    gids->push_back(value & TileLayerData::kGidMask);
  }
  return true;
}

}  // namespace

// `gids` is cleared first, but after a failed CSV decode it may hold part of the layer.
bool TileLayerData::decode(const std::string& encoding, const std::string& compression, const std::string& text,
                           size_t count, std::vector<uint32_t>* gids, std::string* fault) {
  gids->clear();
  if (encoding == "csv" && compression.empty()) {
    // Asking for one id too many exposes an overlong layer without reading it all: with `count` 4
    // and six numbers, five are stored and the message says "5 or more".
    if (!decodeCsv(text, count + 1, gids, fault)) return false;
  } else if (encoding == "base64") {
    std::string bytes;
    if (!decodeBase64(text, &bytes)) {
      *fault = "the Base64 data is damaged";
      return false;
    }
    if (compression == "zlib" || compression == "gzip") {
      std::string raw;
      if (!inflateBytes(bytes, count * 4, &raw)) {
        *fault = "the " + compression + " data is damaged or longer than the layer";
        return false;
      }
      bytes.swap(raw);
    } else if (!compression.empty()) {
      *fault = "compression \"" + compression + "\" is not read by the game (use zlib, gzip or none)";
      return false;
    }
    return readLittleEndian(bytes, count, gids, fault);
  } else {
    *fault = "layer format \"" + encoding + (compression.empty() ? "" : "/" + compression) +
             "\" is not read by the game (use CSV or Base64)";
    return false;
  }
  if (gids->size() != count) {
    *fault = "the layer holds " + std::to_string(gids->size()) + (gids->size() > count ? " or more" : "") +
             " tiles, the map needs " + std::to_string(count);
    return false;
  }
  return true;
}

}  // namespace masterdata
