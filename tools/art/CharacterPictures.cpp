/*
 * Paints the ball characters, each in four pictures: a small item, a thumbnail on a coloured
 * background, a large illustration and one with a burst of rays behind it. A single index ties
 * them together, choosing the look, the file name and the background colour. Registration only
 * queues closures; painting happens when a picture's draw is called with a canvas. Layers then go
 * down back to front: background or burst, crest, body, face.
 */
#include "Picture.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

constexpr int kCharacters = 12;

enum class Crest { kNone, kEars, kAntenna, kLeaf, kHorns, kCrown };

// The rim colours the body's outline and most crests; the leaf and the crown bring their own
// colours.
struct Look {
  Rgb body;
  Rgb rim;
  Crest crest;
};

// A row's position is the number in the file name, so reordering rows repaints existing
// characters. The remainder wraps large indexes (12 gives row 0), but a negative index would read
// before the table. Raising kCharacters without adding a row yields a black character with no
// crest, since missing rows are zero-filled.
Look lookOf(int index) {
  static const Look kLooks[kCharacters] = {
      {palette::kLemon, palette::kOrangeDark, Crest::kNone},    {palette::kPink, palette::kRed, Crest::kEars},
      {palette::kSky, palette::kSkyDark, Crest::kAntenna},      {palette::kGreen, palette::kGreenDark, Crest::kLeaf},
      {palette::kPurple, palette::kNight, Crest::kHorns},       {palette::kOrange, palette::kOrangeDark, Crest::kCrown},
      {palette::kWhite, palette::kGreyDark, Crest::kEars},      {palette::kRed, palette::kBrickDark, Crest::kHorns},
      {palette::kCream, palette::kOrange, Crest::kLeaf},        {palette::kSkyDark, palette::kNight, Crest::kCrown},
      {palette::kGreenDark, palette::kShadow, Crest::kAntenna}, {palette::kGrey, palette::kInk, Crest::kNone},
  };
  return kLooks[index % kCharacters];
}

// Must run before the body is painted, because the disc hides the lower parts of the crest. An
// ear, for example, is centred about 0.95 r from the middle, so roughly half of it is tucked
// behind the body.
void crest(Canvas& c, const Look& look, double cx, double cy, double r, double outline) {
  cairo_t* cr = c.cr();
  switch (look.crest) {
    case Crest::kNone:
      return;
    case Crest::kEars:
      for (double side : {-1.0, 1.0})
        c.glossyCircle(cx + side * r * 0.62, cy - r * 0.72, r * 0.3, look.body, look.rim, outline);
      return;
    case Crest::kAntenna:
      cairo_move_to(cr, cx, cy - r * 0.9);
      cairo_line_to(cr, cx + r * 0.15, cy - r * 1.25);
      c.setColor(look.rim);
      c.stroke(outline);
      c.glossyCircle(cx + r * 0.15, cy - r * 1.3, r * 0.14, palette::kLemon, look.rim, outline);
      return;
    case Crest::kLeaf:
      // The squash applies only while the path is built, giving a tilted ellipse of 0.3 r by 0.15
      // r. Restoring before the outline is drawn keeps the pen round; the path itself survives
      // cairo_restore.
      cairo_save(cr);
      cairo_translate(cr, cx + r * 0.1, cy - r * 1.05);
      cairo_rotate(cr, 0.5);
      cairo_scale(cr, 1.0, 0.5);
      c.circle(0, 0, r * 0.3);
      cairo_restore(cr);
      c.fillAndOutline(palette::kGreen, palette::kGreenDark, outline);
      return;
    case Crest::kHorns:
      for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * r * 0.35, cy - r * 0.8);
        cairo_line_to(cr, cx + side * r * 0.55, cy - r * 1.2);
        cairo_line_to(cr, cx + side * r * 0.65, cy - r * 0.7);
        cairo_close_path(cr);
        c.fillAndOutline(palette::kCream, look.rim, outline);
      }
      return;
    case Crest::kCrown:
      cairo_move_to(cr, cx - r * 0.4, cy - r * 0.85);
      // Even steps are tips at 1.3 r and odd ones valleys at 1.05 r, so five points make three
      // spikes.
      for (int i = 0; i <= 4; ++i) cairo_line_to(cr, cx - r * 0.4 + i * r * 0.2, cy - r * ((i % 2) ? 1.05 : 1.3));
      cairo_line_to(cr, cx + r * 0.4, cy - r * 0.85);
      cairo_close_path(cr);
      c.fillAndOutline(palette::kLemon, palette::kOrangeDark, outline);
      return;
  }
}

// A round, friendly ball character; its crest sits above the body, so r leaves room for it.
// `shownAt` is the scale the screens show the picture at, so its outline matches the others.
void character(Canvas& c, int index, double cx, double cy, double r, double shownAt) {
  const Look look = lookOf(index);
  // At scale 0.85 this gives about 7.1 points, which shrink back to 6 on screen. shownAt must not
  // be zero.
  const double outline = line::kOutline / shownAt;
  crest(c, look, cx, cy, r, outline);
  c.glossyCircle(cx, cy, r, look.body, look.rim, outline);
  c.eyes(cx, cy - r * 0.05, r * 0.7, r * 0.2);
  for (double side : {-1.0, 1.0}) {
    c.circle(cx + side * r * 0.58, cy + r * 0.3, r * 0.12);
    c.setColor(palette::kPink, 0.6);
    c.fill();
  }
  // With y pointing down, angles from 0 to pi run through the lower half, which makes a smile. The
  // path must be empty here, or cairo_arc would add a line from the old point.
  cairo_arc(c.cr(), cx, cy + r * 0.25, r * 0.18, 0.2, M_PI - 0.2);
  c.setColor(palette::kInk);
  c.stroke(r * 0.06);
}

void background(Canvas& c, const Rgb& color) {
  c.roundedRect(0, 0, c.width(), c.height(), c.width() * 0.12);
  c.setColor(color);
  c.fill();
  for (int i = 0; i < 6; ++i) {
    c.circle(c.width() * (0.15 + 0.14 * i), c.height() * (0.2 + 0.11 * (i % 3)), c.width() * 0.04);
    c.setColor(palette::kWhite, 0.35);
    c.fill();
  }
}

void successBurst(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  for (int i = 0; i < 12; ++i) {
    // Starting at the centre makes cairo_arc add the first straight edge of the wedge. Each ray
    // spans 15 degrees of a 30 degree step, so rays and gaps are equally wide.
    cairo_move_to(c.cr(), cx, cy);
    cairo_arc(c.cr(), cx, cy, c.width() * 0.5, i * M_PI / 6, i * M_PI / 6 + M_PI / 12);
    cairo_close_path(c.cr());
    c.setColor(palette::kLemon, 0.5);
    c.fill();
  }
}

}  // namespace

void addCharacterPictures(PictureList& out) {
  for (int i = 0; i < kCharacters; ++i) {
    const std::string n = std::to_string(i);
    // The index is captured by value because the closure outlives the loop variable. Centres lie
    // below the middle to give the crest more room.
    out.push_back({"chara/chara_" + n + "/item.png", 80, 80, [i](Canvas& c) { character(c, i, 40, 44, 34, 1.0); }});
    out.push_back({"game_res/material/thumb_chara/chara_" + n + ".jpg", 160, 160, [i](Canvas& c) {
                     // Areas count from 1 and characters from 0.
                     background(c, areaColor(i + 1));
                     character(c, i, 80, 92, 56, 1.0);
                   }});
    out.push_back({"game_res/material/illust_chara/chara_" + n + ".png", 480, 480,
                   [i](Canvas& c) { character(c, i, 240, 270, 180, 0.85); }});
    out.push_back({"game_res/material/illust_success/chara_" + n + ".png", 480, 480, [i](Canvas& c) {
                     successBurst(c);
                     character(c, i, 240, 270, 170, 0.85);
                   }});
  }
}

}  // namespace art
