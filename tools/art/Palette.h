#pragma once

// Flat, bright colours shared by every picture; one accent colour per area.
namespace art {

struct Rgb {
  double r, g, b;
};

constexpr Rgb rgb(unsigned hex) {
  return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

namespace palette {
constexpr Rgb kWhite = rgb(0xFFFFFF);
constexpr Rgb kInk = rgb(0x3A3354);
constexpr Rgb kShadow = rgb(0x2A2440);
constexpr Rgb kGrey = rgb(0xB8B4C6);
constexpr Rgb kGreyDark = rgb(0x8C879E);
constexpr Rgb kSky = rgb(0x5BC8F5);
constexpr Rgb kSkyDark = rgb(0x2E9BD0);
constexpr Rgb kLemon = rgb(0xFFE14D);
constexpr Rgb kCream = rgb(0xFFFB99);
constexpr Rgb kOrange = rgb(0xFF9B3D);
constexpr Rgb kOrangeDark = rgb(0xE0711A);
constexpr Rgb kPink = rgb(0xFF6FA8);
constexpr Rgb kRed = rgb(0xF2474B);
constexpr Rgb kGreen = rgb(0x6BD66B);
constexpr Rgb kGreenDark = rgb(0x3FAA4A);
constexpr Rgb kPurple = rgb(0x9C6BF2);
constexpr Rgb kNight = rgb(0x2B2A5E);
constexpr Rgb kBrick = rgb(0xC98A5B);
constexpr Rgb kBrickDark = rgb(0x9E6440);
}  // namespace palette

// Line weights, in points of the picture as it is shown (most pictures are shown at their own
// size): every outline and rim is kOutline wide, small inner marks (dashes, brows) kDetail.
namespace line {
constexpr double kOutline = 6.0;
constexpr double kDetail = 3.0;
}  // namespace line

// The accent colour of area n (1-based), cycling for areas past the last.
Rgb areaColor(int area);

}  // namespace art
