/*
 * Works out how long a sound plays from its headers alone. The bytes are first tried as RIFF WAVE,
 * where one division gives the answer, and otherwise scanned as MPEG audio, adding up the duration
 * of each frame found. Both parsers report -1 when they find nothing usable, and that value is
 * what passes control from the first to the second.
 */
#include "audio/SoundLength.h"

#include "audio/AudioFile.h"

namespace engine {
namespace {

// The caller must ensure that at + count is within b. The bytes 44 AC 00 00 read as 0xAC44, which
// is 44100.
uint32_t littleEndian(const Bytes& b, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<size_t>(i)];
  return value;
}

int64_t waveMilliseconds(const Bytes& b) {
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    return -1;
  }
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    const uint64_t size = littleEndian(b, at + 4, 4);
    // The chunk body starts at at + 8 and its byte rate lies 8 bytes further in, so 20 bytes from
    // at must exist.
    if (id == "fmt " && at + 20 <= b.size()) byteRate = littleEndian(b, at + 16, 4);
    // Needs the fmt chunk to come first. 88200 data bytes at 44100 bytes per second give 2000 ms;
    // 64-bit arithmetic keeps the product from overflowing.
    if (id == "data") return byteRate == 0 ? -1 : static_cast<int64_t>(size * 1000 / byteRate);
    // Chunks are padded to an even length: a body of 5 bytes advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return -1;
}

// One MPEG audio frame header at `at`: its length in bytes and its samples and rate.
struct Frame {
  size_t bytes = 0;
  int samples = 0;
  int rate = 0;
};

bool readFrame(const Bytes& b, size_t at, Frame* frame) {
  if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return false;
  static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  static const int kBitrates[2][3][15] = {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                           {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                           {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                          {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                           {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                           {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  const int versionBits = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layerBits = (b[at + 1] >> 1) & 3;    // 1: III, 2: II, 3: I
  const int bitrateIndex = b[at + 2] >> 4;
  const int rateIndex = (b[at + 2] >> 2) & 3;
  // Reserved values are refused, as is bitrate index 0, which gives no rate to compute a length
  // from.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
  const int version = versionBits == 3 ? 0 : versionBits == 2 ? 1 : 2;
  const int layer = 3 - layerBits;  // 0: I, 1: II, 2: III
  const int bitrate = kBitrates[version == 0 ? 0 : 1][layer][bitrateIndex] * 1000;
  frame->rate = kRates[version][rateIndex];
  const int padding = (b[at + 2] >> 1) & 1;
  if (layer == 0) {
    frame->samples = 384;
    frame->bytes = static_cast<size_t>((12 * bitrate / frame->rate + padding) * 4);
  } else {
    frame->samples = layer == 2 && version != 0 ? 576 : 1152;
    // MPEG 1 layer III at 128 kbit/s and 44100 Hz: 144 * 128000 / 44100 gives 417 bytes, or 418
    // with padding.
    frame->bytes = static_cast<size_t>(frame->samples / 8 * bitrate / frame->rate + padding);
  }
  return frame->bytes > 4;
}

int64_t mpegMilliseconds(const Bytes& b) {
  size_t at = 0;
  if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
    // The tag size has 7 bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257. It excludes the
    // 10-byte header and the optional 10-byte footer.
    const size_t size = (b[6] & 0x7Fu) << 21 | (b[7] & 0x7Fu) << 14 | (b[8] & 0x7Fu) << 7 | (b[9] & 0x7Fu);
    at = 10 + size + ((b[5] & 0x10) ? 10 : 0);
  }
  double seconds = 0;
  int frames = 0;
  while (at + 4 <= b.size()) {
    Frame frame;
    if (!readFrame(b, at, &frame)) {
      ++at;  // resynchronise past junk
      continue;
    }
    // Summed unrounded, since a frame of 1152 samples at 44100 Hz lasts 26.12 ms and rounding each
    // one would drift.
    seconds += static_cast<double>(frame.samples) / frame.rate;
    ++frames;
    at += frame.bytes;
  }
  return frames == 0 ? -1 : static_cast<int64_t>(seconds * 1000 + 0.5);
}

}  // namespace

int64_t SoundLength::millisecondsOf(const Bytes& bytes) {
  const int64_t wave = waveMilliseconds(bytes);
  return wave >= 0 ? wave : mpegMilliseconds(bytes);
}

int64_t SoundLength::millisecondsOfFile(const std::string& soundName) {
  const std::string path = resolveAudioFile(soundName);
  if (path.empty()) return -1;
  bool ok = false;
  const Bytes bytes = FileUtils::readFile(path, &ok);  // already a full path
  return ok ? millisecondsOf(bytes) : -1;
}

}  // namespace engine
