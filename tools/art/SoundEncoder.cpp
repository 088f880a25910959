/*
 * Turns mono float samples into a complete MP3 stream in memory, then writes it to disk. The
 * encoder is set up first, fed in chunks, flushed, and finally asked for the tag that replaces the
 * first frame; this order is required. The output file is opened only once encoding has succeeded,
 * so a failed encode leaves an existing file untouched.
 */
#include "SoundEncoder.h"

#include <lame.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace art {
namespace {

using Encoder = std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)>;

Encoder openEncoder(int rate) {
  Encoder lame(lame_init(), lame_close);
  if (!lame) return lame;
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_in_samplerate(lame.get(), rate);
  lame_set_out_samplerate(lame.get(), rate);
  lame_set_VBR(lame.get(), vbr_default);
  lame_set_VBR_quality(lame.get(), 2);
  lame_set_quality(lame.get(), 2);
  lame_set_write_id3tag_automatic(lame.get(), 0);  // the tag frame must be the file's first bytes
  // A refused setup closes the encoder and returns an empty pointer, so the caller has one test
  // for both kinds of failure.
  if (lame_init_params(lame.get()) < 0) lame.reset();
  return lame;
}

// The whole stream, or empty when the encoder refuses the input.
std::vector<unsigned char> encode(lame_global_flags* lame, const std::vector<float>& samples) {
  const size_t chunk = 8192;
  std::vector<unsigned char> out;
  // LAME's worst case is 1.25 bytes per sample plus 7200: 10240 + 7200 = 17440 bytes for a full
  // chunk.
  std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
  for (size_t at = 0; at < samples.size(); at += chunk) {
    const int count = static_cast<int>(std::min(chunk, samples.size() - at));
    const float* pcm = samples.data() + at;
    const int bytes =
        lame_encode_buffer_ieee_float(lame, pcm, pcm, count, buffer.data(), static_cast<int>(buffer.size()));
    if (bytes < 0) return {};
    out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
  }
  const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
  if (tail < 0) return {};
  out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
  // The encoder left an empty first frame for the tag that records length and padding.
  std::vector<unsigned char> tag(4096);
  // The tag is complete only after the flush. A result larger than the buffer is the size needed,
  // with nothing written, hence the check before copying.
  const size_t tagBytes = lame_get_lametag_frame(lame, tag.data(), tag.size());
  if (tagBytes > tag.size() || tagBytes > out.size()) return {};
  std::copy(tag.begin(), tag.begin() + tagBytes, out.begin());
  return out;
}

}  // namespace

bool SoundEncoder::writeMp3(const std::string& path, const std::vector<float>& samples, int rate) {
  Encoder lame = openEncoder(rate);
  if (!lame) {
    std::fprintf(stderr, "%s: the encoder refuses %d Hz mono\n", path.c_str(), rate);
    return false;
  }
  const std::vector<unsigned char> stream = encode(lame.get(), samples);
  if (stream.empty()) {
    std::fprintf(stderr, "%s: encoding failed\n", path.c_str());
    return false;
  }
  // An error here is not reported on its own; without the directory the file cannot open, and the
  // returned stream state is false.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  return static_cast<bool>(out);
}

}  // namespace art
