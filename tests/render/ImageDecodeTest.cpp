/*
 * The tests here check that Image and JpegDecoder turn stored pictures into the right straight
 * RGBA bytes, or fail and leave nothing behind. One group writes a small known picture to a
 * temporary file in several surface formats and reads it back through Image. The JPEG group feeds
 * the same bytes to SDL_image and to Image and wants the same verdict, size and pixels from both.
 * The JPEG cases read pictures from the source tree, so they depend on its Resources folder being
 * in place.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "render/Image.h"
#include "render/JpegDecoder.h"

using namespace engine;

namespace {

// A 3 x 2 picture of known colours (the last one half transparent) in the surface format
// `format`, written as PNG or BMP, must decode to the same straight RGBA pixels.
struct Case {
  // Used three ways: as the file's base name, as the test's name and in failure output, so it may
  // hold only letters, digits and underscores and must be unique.
  const char* name;
  Uint32 format;
  bool png;
};

constexpr SDL_Color kColours[6] = {{255, 0, 0, 255},     {0, 255, 0, 255},  {0, 0, 255, 255},
                                   {255, 255, 255, 255}, {10, 20, 30, 255}, {200, 100, 50, 128}};

// The caller owns the returned surface and must free it. Null comes back when SDL cannot create
// the format.
SDL_Surface* pictureIn(Uint32 format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, SDL_BITSPERPIXEL(format), format);
  if (!s) return nullptr;
  // With the six colours in palette entries 0 to 5, the index i is itself the pixel value for
  // colour i. Other formats need SDL_MapRGBA to pack the channels.
  if (s->format->palette) SDL_SetPaletteColors(s->format->palette, kColours, 0, 6);
  for (int i = 0; i < 6; ++i) {
    const SDL_Color& c = kColours[i];
    const Uint32 value = s->format->palette ? Uint32(i) : SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    SDL_Rect one{i % 3, i / 3, 1, 1};
    // SDL_FillRect stores the value as it is, without blending, so the half transparent pixel
    // keeps its alpha of 128.
    SDL_FillRect(s, &one, value);
  }
  return s;
}

class ImageDecodeTest : public testing::TestWithParam<Case> {};

TEST_P(ImageDecodeTest, EveryStoredFormatDecodesToTheSameStraightRGBA) {
  const Case& c = GetParam();
  testing_support::TempWritableDir dir;
  const std::string path = dir.path() + c.name + (c.png ? ".png" : ".bmp");
  SDL_Surface* source = pictureIn(c.format);
  ASSERT_NE(source, nullptr) << SDL_GetError();
  ASSERT_EQ(c.png ? IMG_SavePNG(source, path.c_str()) : SDL_SaveBMP(source, path.c_str()), 0) << SDL_GetError();
  // A BMP palette keeps no alpha; a PNG palette does.
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(c.format) || (c.png && source->format->palette);
  // Freed only now because the line above still reads the surface's palette.
  SDL_FreeSurface(source);

  Image image;
  ASSERT_TRUE(image.initWithFile(path));
  ASSERT_EQ(image.getWidth(), 3);
  ASSERT_EQ(image.getHeight(), 2);
  for (int i = 0; i < 6; ++i) {
    const SDL_Color& k = kColours[i];
    // Only the last colour is affected: its alpha of 128 is expected back from rgba_png, but 255
    // from rgb_png, whose format has nowhere to keep it.
    const uint8_t a = alpha || k.a == 255 ? k.a : 255;
    const uint32_t want = uint32_t(k.r) << 24 | uint32_t(k.g) << 16 | uint32_t(k.b) << 8 | a;
    if (c.format == SDL_PIXELFORMAT_RGB565) {  // 5/6/5 bits: compare the kept bits only
      // The mask keeps the top 5, 6 and 5 bits and the whole alpha. A red of 10 is compared as 8,
      // since its low three bits are lost in the file.
      EXPECT_EQ(image.pixelAt(i % 3, i / 3) & 0xF8FCF8FF, want & 0xF8FCF8FF) << i;
    } else {
      EXPECT_EQ(image.pixelAt(i % 3, i / 3), want) << "pixel " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageDecodeTest,
                         testing::Values(Case{"rgba_png", SDL_PIXELFORMAT_RGBA32, true},
                                         Case{"rgb_png", SDL_PIXELFORMAT_RGB24, true},
                                         Case{"indexed_png", SDL_PIXELFORMAT_INDEX8, true},
                                         Case{"argb_bmp", SDL_PIXELFORMAT_ARGB8888, false},
                                         Case{"rgb565_bmp", SDL_PIXELFORMAT_RGB565, false},
                                         Case{"indexed_bmp", SDL_PIXELFORMAT_INDEX8, false}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ImageDecodeTest, BytesThatAreNoPictureLeaveTheImageEmpty) {
  Image image;
  const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  EXPECT_FALSE(image.initWithData(junk, sizeof junk));
  EXPECT_TRUE(image.isEmpty());
  EXPECT_EQ(image.getWidth(), 0);
}

// Our straight-to-RGBA JPEG path must give what SDL_image gives, or fail where it fails.
bool decodeWithSdlImage(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height) {
  // The stream reads the vector's memory in place, and the final 1 makes SDL_image close the
  // stream whether or not the load succeeds.
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!loaded) return false;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) return false;
  width = converted->w;
  height = converted->h;
  rgba.clear();
  for (int y = 0; y < height; ++y) {
    // Rows are copied one by one because the pitch may be larger than width * 4, and the padding
    // must not reach the comparison.
    const uint8_t* row = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
    rgba.insert(rgba.end(), row, row + width * 4);
  }
  SDL_FreeSurface(converted);
  return true;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A failed ASSERT leaves only this helper, so a caller that loops over files goes on to the next
// one.
void expectSameAsSdlImage(const std::vector<uint8_t>& bytes, const std::string& what) {
  std::vector<uint8_t> want;
  int wantWidth = 0, wantHeight = 0;
  const bool sdlDecodes = decodeWithSdlImage(bytes, want, wantWidth, wantHeight);
  Image image;
  ASSERT_EQ(image.initWithData(bytes.data(), bytes.size()), sdlDecodes) << what;
  if (!sdlDecodes) {
    EXPECT_TRUE(image.isEmpty()) << what;
    return;
  }
  EXPECT_EQ(image.getWidth(), wantWidth) << what;
  EXPECT_EQ(image.getHeight(), wantHeight) << what;
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing the pixel vectors.
  EXPECT_TRUE(image.pixels() == want) << what << ": pixels differ";
}

TEST(JpegDecodeTest, EveryBundledJpegDecodesAsSdlImageDoes) {
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TAVISU_SOURCE_DIR "/Resources")) {
    if (entry.path().extension() != ".jpg") continue;
    ++count;
    expectSameAsSdlImage(fileBytes(entry.path().string()), entry.path().string());
  }
  // Without this count the test would pass on an empty folder. At least six files with the exact
  // extension .jpg are needed.
  EXPECT_GT(count, 5);
}

TEST(JpegDecodeTest, DamagedJpegsFailOrDecodeAsSdlImageDoes) {
  const std::vector<uint8_t> whole = fileBytes(TAVISU_SOURCE_DIR "/Resources/game_res/material/bg/bg_menu.jpg");
  // The cuts and the scrambling below index up to byte 599 without checks of their own, so the
  // file must be longer than that.
  ASSERT_GT(whole.size(), 1000u);
  struct Cut {
    const char* name;
    size_t keep;
  };
  for (const Cut& cut : {Cut{"signature only", 3}, Cut{"header only", 200}, Cut{"first half", whole.size() / 2}}) {
    expectSameAsSdlImage(std::vector<uint8_t>(whole.begin(), whole.begin() + cut.keep), cut.name);
  }
  std::vector<uint8_t> scrambled = whole;
  // The first four bytes stay intact, so the data still starts like a JPEG and the damage is met
  // further in.
  for (size_t i = 4; i < 600; ++i) scrambled[i] ^= 0x5A;
  expectSameAsSdlImage(scrambled, "scrambled header");
}

TEST(JpegDecodeTest, APictureLargerThanTheBoundIsRefusedBeforeDecoding) {
  std::vector<uint8_t> bytes = fileBytes(TAVISU_SOURCE_DIR "/Resources/game_res/material/bg/bg_menu.jpg");
  // The first start-of-frame marker (FF C0 or FF C2) holds the height and width after its length and precision.
  for (size_t i = 2; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      // 0x4E20 is 20000. The height sits in bytes i + 5 and i + 6 and the width in i + 7 and i +
      // 8, so this line sets both high bytes and the next both low ones.
      bytes[i + 5] = bytes[i + 7] = 0x4E;  // 20000 x 20000: within the format, beyond our bound
      bytes[i + 6] = bytes[i + 8] = 0x20;
      break;
    }
  }
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  // The decoder is called directly, so the refusal seen is its own and not that of Image.
  EXPECT_FALSE(JpegDecoder::decode(bytes.data(), bytes.size(), width, height, pixels));
  EXPECT_TRUE(pixels.empty());
}

}  // namespace
