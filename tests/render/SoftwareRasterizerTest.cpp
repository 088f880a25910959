/*
 * These tests drive SoftwareRasterizer directly, without a scene or director: each clears a small
 * frame, draws triangles or segments into it and reads the pixels back through an Image. The
 * expected pixels come from hand-worked values, from a plain geometric calculation, or from a
 * second rasteriser that draws the same thing by another route. Coverage, blending, texel
 * placement, unusable input, repeated segments and one-colour textures are each checked in this
 * way. Most comparisons are exact, so a change in rounding or in which pixels an edge takes shows
 * up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "render/Image.h"
#include "render/SoftwareRasterizer.h"

using namespace engine;

namespace {

// The copy is separate from the rasteriser, so one frame can be inspected while drawing goes on.
Image frameOf(const SoftwareRasterizer& r) {
  Image out;
  r.copyTo(out);
  return out;
}

// Pixels that differ from `value`, among those whose centre lies in the box [x0, x1) x [y0, y1).
int pixelsNotEqual(const Image& image, int x0, int y0, int x1, int y1, uint32_t value) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += image.pixelAt(x, y) != value;
  return n;
}

// Packs red into the highest byte and alpha into the lowest, the order in which Image::pixelAt
// gives a pixel.
uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return uint32_t(r) << 24 | g << 16 | b << 8 | a; }

// Corners as x, y pairs, and three indices per triangle into them.
struct Mesh {
  std::string name;
  std::vector<float> xy;
  std::vector<int> indices;
};

// Translucent meshes over a box: if any pixel were covered by two triangles it would blend twice
// and come out darker than the rest, and a gap would leave the background showing.
TEST(SoftwareRasterizer, TrianglesThatShareEdgesCoverEachPixelOnce) {
  const std::vector<Mesh> meshes = {
      {"quad split on a diagonal", {10, 10, 50, 10, 50, 40, 10, 40}, {0, 1, 2, 0, 2, 3}},
      {"quad at fractional corners", {10.3f, 10.7f, 50.2f, 10.7f, 50.2f, 40.1f, 10.3f, 40.1f}, {0, 1, 2, 0, 2, 3}},
      {"fan of eight around an inner point",
       {30, 25, 10, 10, 30, 10, 50, 10, 50, 25, 50, 40, 30, 40, 10, 40, 10, 25},
       {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7, 0, 7, 8, 0, 8, 1}},
      {"slanted strip",
       {10, 10, 50, 10, 37.3f, 23.9f, 21.1f, 40, 10, 40, 50, 40},
       {0, 1, 2, 0, 2, 3, 0, 3, 4, 2, 5, 3, 1, 5, 2}},
  };
  for (const Mesh& mesh : meshes) {
    SoftwareRasterizer r(64, 64);
    r.clear(Color4B(0, 0, 0, 255));
    const int n = static_cast<int>(mesh.xy.size() / 2);
    // The alpha of 128 is what makes the test work: an opaque colour drawn twice would look the
    // same as drawn once.
    std::vector<Color4B> colors(n, Color4B(200, 100, 40, 128));
    r.drawTriangles(nullptr, mesh.xy.data(), colors.data(), nullptr, n, mesh.indices.data(),
                    static_cast<int>(mesh.indices.size()), BlendFunc::kAlpha);
    const Image frame = frameOf(r);
    // One inner pixel serves as the reference for all others. Checking that it is not the
    // background rules out a mesh that drew nothing and is therefore even.
    const uint32_t once = frame.pixelAt(30, 25);
    EXPECT_NE(once, rgba(0, 0, 0, 255)) << mesh.name;
    // The comparison starts at 11 and the background checks stop before 10 and begin at 51, so
    // pixels on the rim, which depend on how fractional corners are placed, are not judged.
    EXPECT_EQ(pixelsNotEqual(frame, 11, 11, 50, 40, once), 0) << mesh.name;
    EXPECT_EQ(pixelsNotEqual(frame, 0, 0, 64, 10, rgba(0, 0, 0, 255)), 0) << mesh.name << ": above the box";
    EXPECT_EQ(pixelsNotEqual(frame, 51, 0, 64, 64, rgba(0, 0, 0, 255)), 0) << mesh.name << ": right of the box";
  }
}

TEST(SoftwareRasterizer, BlendFunctionsAndColourModulation) {
  struct Case {
    BlendFunc blend;
    Color4B source;
    uint32_t expected;  // over (100, 150, 200, 255)
  };
  // Each product is cut to a whole number before adding. Red at alpha 128 over (100, 150, 200)
  // gives 255 * 128 / 255 + 100 * 127 / 255 = 128 + 49 = 177. Additive gives 100 + 200 * 128 / 255
  // = 200, multiply 100 * 128 / 255 = 50, and kNone writes the source with its alpha unchanged.
  const Case cases[] = {
      {BlendFunc::kAlpha, Color4B(255, 0, 0, 255), rgba(255, 0, 0, 255)},
      {BlendFunc::kAlpha, Color4B(255, 0, 0, 128), rgba(177, 74, 99, 255)},
      {BlendFunc::kAlpha, Color4B(255, 0, 0, 0), rgba(100, 150, 200, 255)},
      {BlendFunc::kAdditive, Color4B(200, 200, 0, 128), rgba(200, 250, 200, 255)},
      {BlendFunc::kMultiply, Color4B(128, 255, 0, 255), rgba(50, 150, 0, 255)},
      {BlendFunc::kNone, Color4B(1, 2, 3, 4), rgba(1, 2, 3, 4)},
  };
  const float quad[] = {0, 0, 8, 0, 8, 8, 0, 8};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  for (const Case& c : cases) {
    SoftwareRasterizer r(8, 8);
    r.clear(Color4B(100, 150, 200, 255));
    const Color4B colors[4] = {c.source, c.source, c.source, c.source};
    r.drawTriangles(nullptr, quad, colors, nullptr, 4, indices, 6, c.blend);
    // The centre of pixel (4, 4) lies on the diagonal that the two triangles share, so blending it
    // twice would show here too.
    EXPECT_EQ(frameOf(r).pixelAt(4, 4), c.expected) << static_cast<int>(c.blend) << " " << int(c.source.a);
  }
  // A texel times the vertex colour: (200, 100, 50, 255) x (128, 255, 255, 255), blended over.
  Image texel(1, 1);
  // Replaces the whole buffer, so it must list exactly the four bytes of a 1 x 1 picture.
  texel.pixels() = {200, 100, 50, 255};
  const SoftwareTexture texture(texel);
  SoftwareRasterizer r(8, 8);
  r.clear(Color4B(0, 0, 0, 255));
  const Color4B tint[4] = {Color4B(128, 255, 255, 255), Color4B(128, 255, 255, 255), Color4B(128, 255, 255, 255),
                           Color4B(128, 255, 255, 255)};
  const float uv[] = {0, 0, 1, 0, 1, 1, 0, 1};
  r.drawTriangles(&texture, quad, tint, uv, 4, indices, 6, BlendFunc::kAlpha);
  // Red is 200 * 128 / 255 = 100, with the fraction dropped. The other channels are multiplied by
  // 255 / 255 and stay as they are.
  EXPECT_EQ(frameOf(r).pixelAt(3, 3), rgba(100, 100, 50, 255));
}

// Texels are spread as SDL's software renderer spreads them (the span of a triangle's texels
// loses its last one): eight texels over the pixels of a row, as SDL draws them.
TEST(SoftwareRasterizer, TexelsSpreadAsSdlSpreadsThemAndColoursBlendAcross) {
  Image ramp(8, 1);
  // Red carries the texel's index as 10 + 30 * i, from 10 to 220, so the drawn pixel tells which
  // texel it came from.
  for (int i = 0; i < 8; ++i) ramp.pixels()[4 * i] = uint8_t(10 + 30 * i), ramp.pixels()[4 * i + 3] = 255;
  const SoftwareTexture texture(ramp);
  const int indices[] = {0, 1, 2, 0, 2, 3};
  // A default Color4B is opaque white, so the texels come through untinted.
  const Color4B white[4];
  struct Case {
    float x0, x1, u0, u1;
    std::string row;  // texel index per pixel
  };
  // Eight texels over eight pixels advance by 7/8 per pixel, taken at the pixel centre: pixel 3
  // gives 3.5 * 7/8 = 3.06 and pixel 4 gives 4.5 * 7/8 = 3.94, so texel 3 appears twice and texel
  // 7 not at all. In the last case the corners 0.7 and 8.9 are cut to 0 and 8, which yields the
  // same row.
  const Case cases[] = {
      {0, 16, 0, 1, "0011122334455566"},         {0, 8, 0, 1, "01233456"},          {0, 4, 0, 1, "0246"},
      {0, 16, 0.25f, 0.75f, "2222233333344444"}, {0, 16, 1, 0, "6655544332211100"}, {0.7f, 8.9f, 0, 1, "01233456"}};
  for (const Case& c : cases) {
    SoftwareRasterizer r(20, 4);
    r.clear(Color4B(0, 0, 0, 0));
    const float quad[] = {c.x0, 0, c.x1, 0, c.x1, 4, c.x0, 4};
    const float uv[] = {c.u0, 0, c.u1, 0, c.u1, 1, c.u0, 1};
    r.drawTriangles(&texture, quad, white, uv, 4, indices, 6, BlendFunc::kAlpha);
    const Image frame = frameOf(r);
    std::string row;
    for (int x = 0; x < 20; ++x) {
      const uint32_t p = frame.pixelAt(x, 2);
      // Turns red back into the index: 100 gives (100 - 10) / 30 = 3. A dot stands for a pixel
      // that was left clear.
      row += p == 0 ? '.' : char('0' + ((p >> 24) - 10) / 30);
    }
    // The padding dots demand that nothing is drawn to the right of the quad.
    EXPECT_EQ(row, c.row + std::string(20 - c.row.size(), '.')) << c.x0 << "-" << c.x1 << " u " << c.u0 << "-" << c.u1;
  }
  SoftwareRasterizer r(100, 4);
  const float strip[] = {0, 0, 100, 0, 100, 4, 0, 4};
  const Color4B colors[4] = {Color4B(0, 0, 0, 255), Color4B(255, 0, 0, 255), Color4B(255, 0, 0, 255),
                             Color4B(0, 0, 0, 255)};
  r.drawTriangles(nullptr, strip, colors, nullptr, 4, indices, 6, BlendFunc::kNone);
  const Image frame = frameOf(r);
  // Red grows from 0 to 255 over 100 pixels. The centre of pixel 50 is at 50.5, which gives about
  // 128.8.
  EXPECT_NEAR(int(frame.pixelAt(50, 2) >> 24), 128, 2);
  EXPECT_LT(frame.pixelAt(5, 2) >> 24, frame.pixelAt(95, 2) >> 24);
}

TEST(SoftwareRasterizer, BadGeometryIsSkippedOrCutToTheFrame) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<float> xy;
    std::vector<int> indices;
    int drawn;  // pixels of the 16x16 frame drawn
  };
  // The first five cases must leave the frame untouched. In the index case both triangles name a
  // missing corner, one past the end and one negative, so both have to be dropped. The last
  // triangle is huge but finite, and has to be cut to the frame and fill all 16 x 16 = 256 pixels.
  const std::vector<Case> cases = {
      {"not a number", {nan, 0, 10, 0, 0, 10}, {0, 1, 2}, 0},
      {"infinite", {0, 0, inf, 0, 0, 10}, {0, 1, 2}, 0},
      {"indices out of range", {0, 0, 10, 0, 0, 10}, {0, 1, 7, -1, 0, 1}, 0},
      {"an incomplete triangle", {0, 0, 10, 0, 0, 10}, {0, 1}, 0},
      {"all on one line", {0, 0, 5, 5, 10, 10}, {0, 1, 2}, 0},
      {"far outside, covering the frame", {-1e9f, -1e9f, 1e9f, -1e9f, 0, 1e9f}, {0, 1, 2}, 256},
  };
  for (const Case& c : cases) {
    SoftwareRasterizer r(16, 16);
    r.clear(Color4B(0, 0, 0, 0));
    std::vector<Color4B> colors(c.xy.size() / 2, Color4B(255, 255, 255, 255));
    r.drawTriangles(nullptr, c.xy.data(), colors.data(), nullptr, static_cast<int>(colors.size()), c.indices.data(),
                    static_cast<int>(c.indices.size()), BlendFunc::kAlpha);
    // Counts the pixels that are fully white, which is the whole frame less those that differ.
    EXPECT_EQ(256 - pixelsNotEqual(frameOf(r), 0, 0, 16, 16, rgba(255, 255, 255, 255)), c.drawn) << c.name;
  }
  // Not a number, an infinite radius, and a line without length or round ends, which has no area.
  // With round ends the same point would be a dot, as a case of the next test shows.
  const Segment badSegments[] = {{Vec2(nan, 0), Vec2(5, 5), 2, Color4B(), true},
                                 {Vec2(0, 0), Vec2(5, 5), inf, Color4B(), true},
                                 {Vec2(3, 3), Vec2(3, 3), 2, Color4B(), false}};
  SoftwareRasterizer r(16, 16);
  r.clear(Color4B(0, 0, 0, 0));
  r.drawSegments(badSegments, 3, BlendFunc::kAlpha);
  EXPECT_EQ(pixelsNotEqual(frameOf(r), 0, 0, 16, 16, 0), 0);
}

// A segment covers the pixel centres within its radius of the line (and of its ends when round),
// its ends cut to whole pixels as triangle corners are.
TEST(SoftwareRasterizer, SegmentsCoverTheCentresWithinTheirRadius) {
  struct Case {
    const char* name;
    Segment segment;
  };
  // Integer and fractional corners, level and steep lines, both kinds of ends, and lines that
  // leave the frame on either side, so that clipping is checked along with the shape.
  const Case cases[] = {
      {"level, round", {Vec2(20, 30), Vec2(70, 30.4f), 6.3f, Color4B(), true}},
      {"slanted, round", {Vec2(15, 10), Vec2(80, 55), 4.6f, Color4B(), true}},
      {"steep, square ends", {Vec2(50, 5), Vec2(47, 58), 3.2f, Color4B(), false}},
      {"a dot", {Vec2(40.2f, 30.7f), Vec2(40.2f, 30.7f), 9.5f, Color4B(), true}},
      {"thin", {Vec2(5, 50), Vec2(90, 42), 0.8f, Color4B(), false}},
      {"partly left of and above the frame", {Vec2(-20.6f, -10.2f), Vec2(30, 25), 6, Color4B(), true}},
      {"past the right and bottom edges", {Vec2(70, 40), Vec2(130, 90), 7.5f, Color4B(), true}},
  };
  for (const Case& c : cases) {
    const Segment& drawn = c.segment;
    Segment s = drawn;
    // The expectation is worked out from corners cut toward zero, not rounded down: -20.6 becomes
    // -20 and 30.4 becomes 30. The rasteriser is given the uncut segment and has to do the same
    // itself.
    s.from = Vec2(std::trunc(s.from.x), std::trunc(s.from.y));
    s.to = Vec2(std::trunc(s.to.x), std::trunc(s.to.y));
    SoftwareRasterizer r(96, 64);
    r.clear(Color4B(0, 0, 0, 0));
    r.drawSegments(&drawn, 1, BlendFunc::kAlpha);
    const Image frame = frameOf(r);
    const Vec2 d = s.to - s.from;
    const float length = d.length();
    int wrong = 0, inside = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 96; ++x) {
        const Vec2 p(x + 0.5f, y + 0.5f);
        // Position along the line and distance from it. For the level case, from (20, 30) to (70,
        // 30) with radius 6.3, the centre of pixel (40, 35) is 5.5 away and inside, that of (40,
        // 36) is 6.5 away and outside. A dot has no direction, so its length of zero is kept out
        // of the divisions.
        const float along = length > 0 ? (p - s.from).dot(d) / length : 0;
        const float across = length > 0 ? std::fabs((p - s.from).cross(d)) / length : (p - s.from).length();
        // Centres beyond either end count as far away, so only the round ends, on the next line,
        // can bring them back in.
        float distance = along >= 0 && along <= length ? across : 1e9f;
        if (s.roundEnds) distance = std::min({distance, p.distance(s.from), p.distance(s.to)});
        if (std::fabs(distance - s.radius) < 1e-3f) continue;  // on the rim: either way
        const bool expected = distance < s.radius;
        inside += expected;
        // Covered means fully white. A pixel that was only partly blended at the edge would count
        // as not covered.
        wrong += expected != (frame.pixelAt(x, y) == rgba(255, 255, 255, 255));
      }
    }
    // Guards against a case whose segment misses the frame, where no pixel could be wrong.
    EXPECT_GT(inside, 0) << c.name;
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

// Segments drawn again (the same line next frame, the line grown, changed, or drawn another way)
// come out as if drawn for the first time, whatever was drawn in between.
TEST(SoftwareRasterizer, SegmentsDrawnAgainComeOutAsDrawnAfresh) {
  // A wave of joined round-ended pieces around y = 20, each ending where the next one starts. The
  // shift moves the whole line down the frame, or up when negative.
  auto line = [](int count, Color4B color, float shift = 0) {
    std::vector<Segment> out;
    for (int i = 0; i < count; ++i)
      out.push_back({Vec2(5 + 3.f * i, 20 + 9 * std::sin(i * 0.4f) + shift),
                     Vec2(8 + 3.f * i, 20 + 9 * std::sin((i + 1) * 0.4f) + shift), 2.5f, color, true});
    return out;
  };
  const Color4B ink(20, 30, 200, 255), glaze(250, 120, 0, 90);
  struct Draw {
    std::vector<Segment> segments;
    BlendFunc blend;
  };
  struct Case {
    const char* name;
    std::vector<Draw> before;
    Draw last;
  };
  std::vector<Draw> others;
  // Nine further lines, shifted by 10 to 18, drawn between the two uses of the first one, so that
  // whatever the rasteriser may have kept for it gets a chance to be replaced.
  for (int i = 0; i < 9; ++i) others.push_back({line(10, ink, 10.f + i), BlendFunc::kAlpha});
  std::vector<Draw> pushedOut = {{line(20, ink), BlendFunc::kAlpha}};
  pushedOut.insert(pushedOut.end(), others.begin(), others.end());
  // Differs from the first line in the colour of one middle piece only, so comparing just the ends
  // or the count would take the two for the same.
  std::vector<Segment> changed = line(20, ink);
  changed[7].color = glaze;
  // Each case repeats the earlier line exactly or changes one thing about it: length, a colour,
  // the blend or the position. A shift of -19 puts the wave's lowest values at about y = -8, so
  // part of it is cut off by the frame.
  const std::vector<Case> cases = {
      {"the same line again", {{line(20, ink), BlendFunc::kAlpha}}, {line(20, ink), BlendFunc::kAlpha}},
      {"grown at its end", {{line(12, ink), BlendFunc::kAlpha}}, {line(20, ink), BlendFunc::kAlpha}},
      {"cut short", {{line(20, ink), BlendFunc::kAlpha}}, {line(12, ink), BlendFunc::kAlpha}},
      {"one segment recoloured", {{line(20, ink), BlendFunc::kAlpha}}, {changed, BlendFunc::kAlpha}},
      {"translucent after opaque", {{line(20, ink), BlendFunc::kAlpha}}, {line(20, glaze), BlendFunc::kAlpha}},
      {"another blend", {{line(20, glaze), BlendFunc::kAlpha}}, {line(20, glaze), BlendFunc::kAdditive}},
      {"after many other lines", pushedOut, {line(20, ink), BlendFunc::kAlpha}},
      {"moved by whole pixels", {{line(20, ink), BlendFunc::kAlpha}}, {line(20, ink, 6), BlendFunc::kAlpha}},
      {"moved by a fraction", {{line(20, ink), BlendFunc::kAlpha}}, {line(20, ink, 0.4f), BlendFunc::kAlpha}},
      {"moved partly out of the frame", {{line(20, ink), BlendFunc::kAlpha}}, {line(20, ink, -19), BlendFunc::kAlpha}},
  };
  for (const Case& c : cases) {
    SoftwareRasterizer reused(64, 48), fresh(64, 48);
    for (const Draw& d : c.before) reused.drawSegments(d.segments.data(), static_cast<int>(d.segments.size()), d.blend);
    // Wipes the pixels of the earlier draws, so only something else the rasteriser has kept could
    // make the two frames differ.
    reused.clear(Color4B(90, 90, 90, 255));
    fresh.clear(Color4B(90, 90, 90, 255));
    reused.drawSegments(c.last.segments.data(), static_cast<int>(c.last.segments.size()), c.last.blend);
    fresh.drawSegments(c.last.segments.data(), static_cast<int>(c.last.segments.size()), c.last.blend);
    EXPECT_EQ(frameOf(reused).pixels(), frameOf(fresh).pixels()) << c.name;
    // The fresh frame must show something, or two empty frames would pass as equal.
    EXPECT_NE(pixelsNotEqual(frameOf(fresh), 0, 0, 64, 48, rgba(90, 90, 90, 255)), 0) << c.name;
  }
}

}  // namespace

// A texture of one colour is drawn without sampling it; the pixels must be those the texel path
// gives: per blend, for white and for a coloured texture under a tint, and for white under corner
// colours (a coloured one under corner colours is modulated at the corners: within a step).
TEST(SoftwareRasterizer, PlainColourTexturesDrawAsTheirTexelsWould) {
  struct Case {
    const char* name;
    Color4B texel;
    Color4B corners[4];
  };
  const Color4B tint(200, 120, 40, 160);
  // The corner colours differ in alpha as well as in hue, so both are interpolated. The coloured
  // texture appears only under an even tint, because the comparison below is exact.
  const Case cases[] = {
      {"white, tinted", Color4B(255, 255, 255, 255), {tint, tint, tint, tint}},
      {"white, corner colours",
       Color4B(255, 255, 255, 255),
       {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 128), Color4B(0, 0, 255, 255), Color4B(9, 9, 9, 30)}},
      {"coloured, tinted", Color4B(90, 200, 250, 180), {tint, tint, tint, tint}},
      {"transparent", Color4B(255, 255, 255, 0), {tint, tint, tint, tint}},
  };
  // A slanted quad with fractional corners, so the two paths also have to agree on which pixels
  // its edges cover.
  const float xy[] = {3.2f, 2.7f, 40.5f, 6.1f, 37.9f, 30.3f, 1.1f, 28.8f};
  const float uv[] = {0, 0, 1, 0, 1, 1, 0, 1};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  for (const Case& c : cases) {
    Image picture(4, 4);
    // Copies the colour as four raw bytes, which relies on Color4B storing red, green, blue and
    // alpha in the order of the picture's pixels.
    for (size_t i = 0; i < picture.pixels().size(); i += 4) std::memcpy(&picture.pixels()[i], &c.texel, 4);
    const SoftwareTexture plain(picture);
    // The texture must have been recognised as one colour when it was built. Otherwise both sides
    // would take the texel path and the test would compare it with itself.
    ASSERT_TRUE(plain.plain.plain) << c.name;
    SoftwareTexture sampled(picture);
    sampled.plain = PlainColor();  // the same texels through the texel path
    for (BlendFunc blend : {BlendFunc::kAlpha, BlendFunc::kAdditive, BlendFunc::kMultiply, BlendFunc::kNone}) {
      SoftwareRasterizer a(44, 34), b(44, 34);
      a.clear(Color4B(30, 60, 90, 255));
      b.clear(Color4B(30, 60, 90, 255));
      a.drawTriangles(&plain, xy, c.corners, uv, 4, indices, 6, blend);
      b.drawTriangles(&sampled, xy, c.corners, uv, 4, indices, 6, blend);
      // Equality is byte for byte over the whole frame, alpha and untouched background included.
      EXPECT_EQ(frameOf(a).pixels(), frameOf(b).pixels()) << c.name << ", blend " << static_cast<int>(blend);
    }
  }
}
