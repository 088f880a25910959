#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "TestSupport.h"
#include "render/Image.h"

using namespace engine;

namespace {

// A 3 x 2 picture of known colours (the last one half transparent) in the surface format
// `format`, written as PNG or BMP, must decode to the same straight RGBA pixels.
struct Case {
  const char* name;
  Uint32 format;
  bool png;
};

constexpr SDL_Color kColours[6] = {{255, 0, 0, 255},     {0, 255, 0, 255},  {0, 0, 255, 255},
                                   {255, 255, 255, 255}, {10, 20, 30, 255}, {200, 100, 50, 128}};

SDL_Surface* pictureIn(Uint32 format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, SDL_BITSPERPIXEL(format), format);
  if (!s) return nullptr;
  if (s->format->palette) SDL_SetPaletteColors(s->format->palette, kColours, 0, 6);
  for (int i = 0; i < 6; ++i) {
    const SDL_Color& c = kColours[i];
    const Uint32 value = s->format->palette ? Uint32(i) : SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    SDL_Rect one{i % 3, i / 3, 1, 1};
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
  SDL_FreeSurface(source);

  Image image;
  ASSERT_TRUE(image.initWithFile(path));
  ASSERT_EQ(image.getWidth(), 3);
  ASSERT_EQ(image.getHeight(), 2);
  for (int i = 0; i < 6; ++i) {
    const SDL_Color& k = kColours[i];
    const uint8_t a = alpha || k.a == 255 ? k.a : 255;
    const uint32_t want = uint32_t(k.r) << 24 | uint32_t(k.g) << 16 | uint32_t(k.b) << 8 | a;
    if (c.format == SDL_PIXELFORMAT_RGB565) {  // 5/6/5 bits: compare the kept bits only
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

}  // namespace
