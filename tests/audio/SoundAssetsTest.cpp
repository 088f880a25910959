// The bundled sounds: every one the game names is an MP3 that this machine's mixer decodes, audible,
// unclipped, of a length that fits its use; no two effects sound alike; and the engine's device
// path really sounds one.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "audio/AudioEngine.h"
#include "audio/AudioFile.h"
#include "audio/NullAudioBackend.h"
#include "audio/SdlAudioBackend.h"
#include "audio/SoundLength.h"
#include "base/FileUtils.h"

namespace {

// Decides the folder of a sound and the range its length has to lie in.
enum class Kind { kEffect, kMusic };

struct Sound {
  const char* name;
  Kind kind;
};

// Every sound the game plays, by the name the code uses.
const Sound kSounds[] = {
    {"se_tap", Kind::kEffect},
    {"se_coin_get", Kind::kEffect},
    {"se_draw", Kind::kEffect},
    {"se_frame", Kind::kEffect},
    {"se_throw", Kind::kEffect},
    {"se_hit", Kind::kEffect},
    {"se_die", Kind::kEffect},
    {"se_clear", Kind::kEffect},
    {"se_gameover", Kind::kEffect},
    {"se_blackhall", Kind::kEffect},
    {"se_wind", Kind::kEffect},
    {"se_canon_enter", Kind::kEffect},
    {"se_canon_fire", Kind::kEffect},
    {"se_gacha_gingle", Kind::kEffect},
    {"se_gacha_result_n", Kind::kEffect},
    {"se_gacha_result_r", Kind::kEffect},
    {"bgm_main", Kind::kMusic},
};

// Both the rate the mixer decodes to and the divisor that turns sample counts into seconds, so the
// two have to stay the same number.
constexpr int kRate = 44100;

// Resolves names through the repository's Resources/ while alive.
class ScopedResources {
 public:
  // The old paths are taken in the initializer, before the body replaces them.
  ScopedResources() : saved_(engine::FileUtils::getInstance().getSearchPaths()) {
    engine::FileUtils::getInstance().setSearchPaths({testing_support::resourcesDir()});
  }
  ~ScopedResources() { engine::FileUtils::getInstance().setSearchPaths(saved_); }

 private:
  std::vector<std::string> saved_;
};

std::string relativePath(const Sound& sound) {
  // For se_tap this gives game_res/sound/se/se_tap.mp3.
  return std::string("game_res/sound/") + (sound.kind == Kind::kEffect ? "se/" : "bgm/") + sound.name + ".mp3";
}

// Decodes through SDL2_mixer on the dummy driver, as 16-bit mono at the device rate.
class SoundAssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Has to come before the audio subsystem starts, because SDL picks its driver then.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Mix_Init returns the flags of the decoders it has, so the MP3 bit is tested and not the
    // whole value.
    EXPECT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << "this SDL2_mixer has no MP3 decoder: " << Mix_GetError();
    // The last 0 allows no change of format, so the mixer delivers 16-bit mono at kRate, as decode
    // assumes.
    ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    // Undoes the set-up in reverse: the device, the decoders, then the subsystem.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // The samples in -1..1; empty (with a failure) when the file does not decode.
  static std::vector<float> decode(const std::string& file) {
    // Despite its name this reads MP3 too, and converts the sound to the format of the opened
    // device.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      ADD_FAILURE() << file << ": " << Mix_GetError();
      return {};
    }
    const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
    // alen counts bytes, so 88200 of them make 44100 samples, or one second. The vector copies the
    // samples, which lets the chunk be freed before the return.
    std::vector<float> samples(pcm, pcm + chunk->alen / sizeof(Sint16));
    for (float& s : samples) s /= 32768.0f;
    Mix_FreeChunk(chunk);
    return samples;
  }

  // Music plays streamed, through the mixer's music decoder rather than as a whole chunk.
  static void expectStreams(const std::string& file, double decodedSeconds) {
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_NEAR(Mix_MusicDuration(music), decodedSeconds, 0.1);
    // -1 repeats the track without end, so the halt below is what stops it.
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    Mix_HaltMusic();
    Mix_FreeMusic(music);
  }

  static std::string fileOf(const Sound& sound) { return testing_support::resourcesDir() + "/" + relativePath(sound); }
};

double rms(const std::vector<float>& samples) {
  double sum = 0;
  // Widened to double before squaring, so small samples still count in the sum of a long track.
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

double clippedShare(const std::vector<float>& samples) {
  // 0.999 of full scale is about 32735 of 32768, so samples close to the 16-bit limits count as
  // clipped as well.
  const auto clipped = std::count_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s) > 0.999f; });
  return samples.empty() ? 0 : static_cast<double>(clipped) / samples.size();
}

TEST_F(SoundAssetsTest, EveryNamedSoundIsAnAudibleMp3OfItsKindsLength) {
  struct Range {
    double minSeconds, maxSeconds;
  };
  const Range effect{0.05, 3}, music{10, 120};
  ScopedResources resources;
  for (const Sound& sound : kSounds) {
    SCOPED_TRACE(sound.name);
    const std::string file = fileOf(sound);
    if (!std::filesystem::is_regular_file(file)) {
      ADD_FAILURE() << file << " is missing";
      // Goes on to the next sound, so one missing file does not hide what is wrong with the
      // others.
      continue;
    }
    // The lookup can fall back to a WAV, so the exact path is compared; a result that is merely
    // not empty would not prove that the MP3 is used.
    EXPECT_EQ(engine::resolveAudioFile(relativePath(sound)), file) << "the game would not play the MP3";
    const std::vector<float> samples = decode(file);
    const double seconds = static_cast<double>(samples.size()) / kRate;
    const Range& range = sound.kind == Kind::kEffect ? effect : music;
    EXPECT_GE(seconds, range.minSeconds);
    EXPECT_LE(seconds, range.maxSeconds);
    // The headless recorder's reading of the length, from the frame headers alone.
    EXPECT_NEAR(engine::SoundLength::millisecondsOfFile(relativePath(sound)) / 1000.0, seconds, 0.08);
    EXPECT_GT(rms(samples), 0.02) << "too quiet to hear";
    // Lets through 22 clipped samples in a second of 44100.
    EXPECT_LT(clippedShare(samples), 0.0005) << "clipped";
    if (sound.kind == Kind::kMusic) expectStreams(file, seconds);
  }
}

// A coarse fingerprint: how the energy spreads over frequency bands and over time, and the length.
struct Signature {
  std::vector<double> bands;     // shares of the energy, summing to 1
  std::vector<double> envelope;  // loudness of equal slices, the loudest 1
  double seconds = 0;
};

// Fourier transform in place. The size must be a power of two: the first loop puts the values in
// bit-reversed order, and the second joins neighbouring blocks into ones of 2, 4 and so on up to
// n.
void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    // Adds one to j counting from the highest bit down: for n = 8, j takes the values 4, 2, 6, 1,
    // 5, 3, 7.
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Each pair is swapped only when i is the smaller index; a second swap would undo the first.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * M_PI / len);
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        // Both values are read before either place is written, since the results go back into the
        // same two places.
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// The samples from the first to the last one above a hundredth of the peak.
std::vector<float> audiblePart(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  auto loud = [&](float s) { return std::fabs(s) > peak * 0.01f; };
  auto first = std::find_if(samples.begin(), samples.end(), loud);
  // base() of a reverse iterator points one past the sample found, which is just the end that the
  // range needs.
  auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  // In silence the peak is 0 and no sample lies above it, so first is the end, last is the
  // beginning and the result is empty.
  return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}

std::vector<double> bandShares(const std::vector<float>& samples) {
  constexpr size_t kFrame = 1024;
  constexpr int kBands = 16;
  std::vector<double> bands(kBands, 0.0);
  // Frames overlap by half. A sound shorter than one frame gives none, and its shares all stay 0.
  for (size_t at = 0; at + kFrame <= samples.size(); at += kFrame / 2) {
    std::vector<std::complex<double>> frame(kFrame);
    // The cosine window fades the ends of the frame to zero, so cutting the sound there does not
    // smear energy over the other bands.
    for (size_t i = 0; i < kFrame; ++i) frame[i] = samples[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / kFrame));
    fft(frame);
    // Bin 0 is the constant offset and has no logarithm, and the upper half of the bins mirrors
    // the lower one for real input.
    for (size_t bin = 1; bin < kFrame / 2; ++bin) {
      const double hz = static_cast<double>(bin) * kRate / kFrame;
      // The 16 bands are equally wide on a logarithmic scale from 50 Hz to 16 kHz: 1000 Hz comes
      // to 8.31, so band 8. floor matters below 50 Hz: bin 1 is about 43 Hz and comes to -0.41,
      // which a plain cast would put into band 0.
      const int band = static_cast<int>(std::floor(kBands * std::log(hz / 50.0) / std::log(16000.0 / 50.0)));
      if (band >= 0 && band < kBands) bands[band] += std::norm(frame[bin]);
    }
  }
  double total = 0;
  for (double b : bands) total += b;
  for (double& b : bands) b = total > 0 ? b / total : 0;
  return bands;
}

std::vector<double> envelopeOf(const std::vector<float>& samples) {
  constexpr size_t kSlices = 16;
  std::vector<double> slices(kSlices, 0.0);
  for (size_t i = 0; i < kSlices; ++i) {
    // Multiplying first spreads the remainder: 100 samples are cut at 0, 6, 12, 18, 25 and so on
    // up to 100. With fewer than 16 samples some slices are empty, and rms gives 0 for those.
    const size_t from = samples.size() * i / kSlices, to = samples.size() * (i + 1) / kSlices;
    slices[i] = rms(std::vector<float>(samples.begin() + from, samples.begin() + to));
  }
  const double loudest = *std::max_element(slices.begin(), slices.end());
  for (double& s : slices) s = loudest > 0 ? s / loudest : 0;
  return slices;
}

Signature signatureOf(const std::vector<float>& samples) {
  // Trimmed first, so silence at either end changes neither the length nor the position of the
  // slices.
  const std::vector<float> audible = audiblePart(samples);
  return {bandShares(audible), envelopeOf(audible), static_cast<double>(audible.size()) / kRate};
}

double meanAbsoluteDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  // Both lists must have the same length and not be empty; the callers pass 16 values each.
  for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return sum / a.size();
}

// 0 for the same sound; two effects a listener tells apart at once differ by well over 0.1.
double difference(const Signature& a, const Signature& b) {
  // The logarithm makes the ratio count: twice the length adds 0.25 below, whether the sounds are
  // short or long. The floor of 0.01 s keeps an empty sound from causing a division by zero.
  const double lengths = std::fabs(std::log2(std::max(a.seconds, 0.01) / std::max(b.seconds, 0.01)));
  // The band shares of a sound sum to 1, so their mean difference over 16 bands is at most 2 / 16
  // = 0.125; the factor 4 lifts that to 0.5, so it still counts beside the envelope.
  return 4 * meanAbsoluteDifference(a.bands, b.bands) + meanAbsoluteDifference(a.envelope, b.envelope) + 0.25 * lengths;
}

TEST_F(SoundAssetsTest, NoTwoEffectsSoundAlike) {
  std::vector<std::pair<std::string, Signature>> effects;
  for (const Sound& sound : kSounds) {
    if (sound.kind == Kind::kEffect) effects.emplace_back(sound.name, signatureOf(decode(fileOf(sound))));
  }
  for (size_t i = 0; i < effects.size(); ++i) {
    // Starting at i + 1 compares each pair once and no effect with itself: 16 effects make 120
    // pairs.
    for (size_t j = i + 1; j < effects.size(); ++j) {
      const double d = difference(effects[i].second, effects[j].second);
      EXPECT_GT(d, 0.1) << effects[i].first << " and " << effects[j].first << " sound alike";
    }
  }
}

// The names the code and the content give to the sound helpers, each of which must be in the table.
std::set<std::string> soundNamesInSources() {
  std::set<std::string> names;
  // The folder may be there but is not captured, so both forms of a literal give the bare name.
  // The closing quote must follow the name directly, so a literal ending in .mp3 does not match.
  const std::regex literal("\"(?:game_res/sound/(?:se|bgm)/)?((?:se|bgm)_[a-z0-9_]+)\"");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TAVISU_SOURCE_DIR) + "/Classes")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
  }
  return names;
}

// The "bgm" column of the character table: music a character brings into its stages.
std::set<std::string> characterMusic() {
  std::ifstream in(std::string(TAVISU_SOURCE_DIR) + "/content/character.csv");
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  std::stringstream columns(line);
  for (std::string column; std::getline(columns, column, ',');) header.push_back(column);
  // Found by its heading, so the columns of the table may change their order.
  const size_t bgm = std::find(header.begin(), header.end(), "bgm") - header.begin();
  std::set<std::string> names;
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::string field;
    // Reads no further than the wanted column; a row that ends before it adds nothing.
    for (size_t i = 0; i <= bgm && std::getline(fields, field, ','); ++i) {
      if (i == bgm && !field.empty()) names.insert(field);
    }
  }
  return names;
}

TEST(SoundNamesTest, EverySoundTheGameNamesIsBundled) {
  std::set<std::string> bundled;
  for (const Sound& sound : kSounds) bundled.insert(sound.name);
  std::set<std::string> named = soundNamesInSources();
  // Without this, a scan that found no names would let the loop below pass without checking
  // anything.
  EXPECT_TRUE(named.count("se_coin_get") && named.count("bgm_main")) << "the source scan finds nothing";
  const std::set<std::string> music = characterMusic();
  named.insert(music.begin(), music.end());
  for (const std::string& name : named) EXPECT_TRUE(bundled.count(name)) << name << " is played but not bundled";
}

// The engine's own device path: SDL's disk driver stands in for a speaker and keeps what it hears.
TEST(SoundDeviceTest, TheEngineSoundsABundledMp3ThroughTheDevice) {
  testing_support::TempWritableDir dir;
  const std::string heard = dir.path() + "heard.raw";
  // Both variables must be set before the backend is opened, since SDL reads them at that point.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
  ScopedResources resources;
  engine::AudioEngine& audio = engine::AudioEngine::getInstance();
  audio.setBackend(engine::SdlAudioBackend::open());
  ASSERT_STREQ(audio.getBackend().getName(), "sdl");
  const int id = audio.playEffect("game_res/sound/se/se_coin_get.mp3");
  EXPECT_NE(id, engine::AudioEngine::kInvalidId);
  // The sound is mixed on another thread while this one sleeps; closing the device at once could
  // leave the file without it.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  audio.setBackend(std::make_unique<engine::NullAudioBackend>());  // closes the device, which flushes the file
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::ifstream in(heard, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples;
  // Takes two bytes per sample and leaves out an odd last byte. Several channels would simply
  // follow one another here, which makes no difference to the rms.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t value;
    std::memcpy(&value, bytes.data() + i, 2);
    samples.push_back(value / 32768.0f);
  }
  EXPECT_GT(rms(samples), 0.01) << samples.size() << " samples heard";
}

}  // namespace
