/*
 * Decodes one tile layer's text by one of two routes: CSV is parsed straight into ids, while
 * base64 goes through bytes, optional inflation and a little-endian read. decode picks the route
 * from the encoding and compression names and hands each step's output to the next. A failing step
 * sets the error text and returns false, which ends the chain; the output may then be partly
 * filled.
 */
#include "tilemap/TileDataDecoder.h"

#include <zlib.h>

#include <cctype>
#include <climits>

namespace engine {
namespace {

int base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// 15 is zlib's largest window; adding 16 makes it expect a gzip header instead of a zlib one, so
// the two kinds are not interchangeable.
int windowBitsFor(TileDataDecoder::Compression compression) {
  return compression == TileDataDecoder::Compression::kGzip ? 15 + 16 : 15;
}

}  // namespace

bool TileDataDecoder::decodeBase64(const std::string& text, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int bitCount = 0;
  size_t padding = 0;
  for (char c : text) {
    if (isBlank(c)) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    int digit = base64Digit(c);
    // A digit after padding is refused, so padded pieces joined together, as in "QQ==QQ==", fail.
    if (digit < 0 || padding > 0) {
      error = "bad base64 data";
      return false;
    }
    // Traced on "TWFu": T (19) and W (22) make 1238 in 12 bits, whose top 8 give 77 and whose low
    // 4 leave 6; F and u then give 97 and 110.
    bits = (bits << 6) | static_cast<uint32_t>(digit);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      out.push_back(static_cast<uint8_t>(bits >> bitCount));
      bits &= (1u << bitCount) - 1;
    }
  }
  // Six leftover bits cannot encode a byte; more than two padding characters is not base64.
  if (bitCount >= 6 || padding > 2) {
    error = "bad base64 data";
    return false;
  }
  return true;
}

bool TileDataDecoder::inflate(const std::vector<uint8_t>& in, Compression compression, size_t expectedBytes,
                              std::vector<uint8_t>& out, std::string& error) {
  if (compression == Compression::kNone) {
    out = in;
    return true;
  }
  // zlib counts in unsigned int, so larger sizes would be truncated by the casts below. The output
  // bound is strict because one byte is added to it.
  if (in.size() > UINT_MAX || expectedBytes >= UINT_MAX) {
    error = "compressed data too large";
    return false;
  }
  z_stream stream{};
  if (inflateInit2(&stream, windowBitsFor(compression)) != Z_OK) {
    error = "cannot start decompression";
    return false;
  }
  // One spare byte tells a stream that is too long from one that is exactly right.
  out.assign(expectedBytes + 1, 0);
  stream.next_in = const_cast<Bytef*>(in.data());
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  // The whole input and output are at hand, so one Z_FINISH call does all the work and any result
  // but Z_STREAM_END is a failure.
  int rc = ::inflate(&stream, Z_FINISH);
  size_t produced = stream.total_out;
  inflateEnd(&stream);
  // For 4 tiles the buffer has 17 bytes: a 16-byte stream ends with one to spare, a longer one
  // writes the 17th and is refused.
  if (produced > expectedBytes || (rc != Z_STREAM_END && stream.avail_out == 0)) {
    error = "decompressed data larger than the layer";
    return false;
  }
  if (rc != Z_STREAM_END) {
    error = rc == Z_DATA_ERROR ? "corrupt compressed data" : "truncated compressed data";
    return false;
  }
  if (produced != expectedBytes) {
    error = "decompressed data smaller than the layer";
    return false;
  }
  out.resize(expectedBytes);
  return true;
}

bool TileDataDecoder::gidsFromBytes(const std::vector<uint8_t>& bytes, size_t tileCount, std::vector<uint32_t>& gids,
                                    std::string& error) {
  // Uncompressed data arrives with its length unchecked, since inflate just copies it. The test
  // also keeps the four-byte reads below in bounds.
  if (bytes.size() != tileCount * 4) {
    error = "tile data holds " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(tileCount * 4);
    return false;
  }
  gids.resize(tileCount);
  for (size_t i = 0; i < tileCount; ++i) {
    const uint8_t* p = &bytes[i * 4];
    // Shifting makes the result independent of the host's byte order: 01 00 00 80 becomes
    // 0x80000001. The casts come first so that a high byte is not shifted into the sign bit of an
    // int.
    gids[i] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
              static_cast<uint32_t>(p[3]) << 24;
  }
  return true;
}

bool TileDataDecoder::parseCsv(const std::string& text, size_t tileCount, std::vector<uint32_t>& gids,
                               std::string& error) {
  gids.clear();
  gids.reserve(tileCount);
  size_t i = 0;
  const size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && isBlank(text[i])) ++i;
  };
  skipBlanks();
  if (i == n && tileCount == 0) return true;
  while (true) {
    skipBlanks();
    // Each turn must start on a digit, so an empty entry ("1,,2") and a trailing comma ("1,2,")
    // both fail here.
    if (i == n || !std::isdigit(static_cast<unsigned char>(text[i]))) {
      error = "bad CSV tile data";
      return false;
    }
    uint64_t value = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
      value = value * 10 + static_cast<uint64_t>(text[i] - '0');
      // Tested after each digit, so the 64-bit value cannot wrap however long the number: it is at
      // most 4294967295 before the next multiplication.
      if (value > UINT32_MAX) {
        error = "CSV tile id out of range";
        return false;
      }
      ++i;
    }
    if (gids.size() == tileCount) {
      error = "CSV tile data holds more than " + std::to_string(tileCount) + " tiles";
      return false;
    }
    gids.push_back(static_cast<uint32_t>(value));
    skipBlanks();
    if (i == n) break;
    if (text[i] != ',') {
      error = "bad CSV tile data";
      return false;
    }
    ++i;
  }
  if (gids.size() != tileCount) {
    error = "CSV tile data holds " + std::to_string(gids.size()) + " tiles, expected " + std::to_string(tileCount);
    return false;
  }
  return true;
}

bool TileDataDecoder::decode(const std::string& text, const std::string& encoding, const std::string& compression,
                             size_t tileCount, std::vector<uint32_t>& gids, std::string& error) {
  if (encoding == "csv") {
    if (!compression.empty()) {
      error = "compressed CSV data is not supported";
      return false;
    }
    return parseCsv(text, tileCount, gids, error);
  }
  if (encoding != "base64") {
    error = "unsupported encoding \"" + encoding + "\"";
    return false;
  }
  Compression kind;
  if (compression.empty()) {
    kind = Compression::kNone;
  } else if (compression == "zlib") {
    kind = Compression::kZlib;
  } else if (compression == "gzip") {
    kind = Compression::kGzip;
  } else {
    error = "unsupported compression \"" + compression + "\"";
    return false;
  }
  std::vector<uint8_t> raw;
  if (!decodeBase64(text, raw, error)) return false;
  std::vector<uint8_t> bytes;
  if (!inflate(raw, kind, tileCount * 4, bytes, error)) return false;
  return gidsFromBytes(bytes, tileCount, gids, error);
}

}  // namespace engine
