/*
 * Describes the common buttons, the panel, the checkboxes, the wall texture and the star particle
 * as entries of a picture list. addUiPictures() draws nothing itself: each entry pairs a path and
 * a pixel size with a function that paints a Canvas. The round buttons share icon(), which paints
 * the face and lets a glyph function lay down a path around the origin, then strokes that path.
 * Glyphs take the half size d of their box, so they scale with the button.
 */
#include "Picture.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

// The coordinates are fixed for a picture of 64 by 64, leaving a margin of 4 around the box, so
// the size given in addUiPictures() must stay in step with them.
void checkbox(Canvas& c, bool on) {
  c.glossyRoundedRect(4, 4, 56, 56, 14, palette::kWhite, palette::kSkyDark);
  if (!on) return;
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 16, 33);
  cairo_line_to(cr, 28, 45);
  cairo_line_to(cr, 49, 19);
  c.setColor(palette::kGreenDark);
  c.stroke(9);
}

// Bricks whose joints meet the opposite edges, so the picture repeats without seams.
void wallTexture(Canvas& c) {
  c.setColor(palette::kBrickDark);
  cairo_paint(c.cr());
  const double rowH = 32, brickW = 64, gap = 4;
  // Four rows of 32 and two bricks of 64 fill exactly 128 by 128, the size both texture entries
  // ask for. Another size would break the repeat.
  for (int row = 0; row < 4; ++row) {
    const double offset = (row % 2) ? brickW / 2 : 0;
    // Starting at -1 fills the left edge of the shifted rows. There brick -1 shows its last 30
    // pixels and brick 1, starting at 98, its first 30, so the two halves join across the seam.
    for (int col = -1; col < 3; ++col) {
      const double x = col * brickW + offset + gap / 2;
      const double y = row * rowH + gap / 2;
      c.roundedRect(x, y, brickW - gap, rowH - gap, 6);
      // Orange goes to even columns of even rows. Column 0 is the only one of them inside the
      // picture, so two of the whole bricks are orange.
      c.setColor((col + 2) % 2 == 0 && row % 2 == 0 ? palette::kOrange : palette::kBrick);
      c.fill();
      c.roundedRect(x + 4, y + 3, brickW - gap - 8, 7, 3);
      c.setColor(palette::kWhite, 0.18);
      c.fill();
    }
  }
}

void softStar(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.glow(cx, cy, cx, palette::kWhite, 0.9);
  c.star(cx, cy, cx * 0.9, cx * 0.38, 5);
  c.setColor(palette::kWhite);
  c.fill();
}

// A round button with a white glyph drawn by strokes in a box centred on the icon.
void icon(Canvas& c, const Rgb& face, const Rgb& ink, void (*glyph)(cairo_t*, double)) {
  const double r = c.width() / 2.0;
  c.roundButton(face);
  cairo_save(c.cr());
  cairo_translate(c.cr(), r, r - 1);
  // The glyph only adds to the path. Restoring afterwards resets the origin but keeps the path,
  // since cairo does not save it with the state. On a 112 pixel button d is 22.4 and the stroke is
  // 11.2 wide.
  glyph(c.cr(), r * 0.4);
  cairo_restore(c.cr());
  c.setColor(ink);
  c.stroke(r * 0.2);
}

void crossGlyph(cairo_t* cr, double d) {
  cairo_move_to(cr, -d, -d);
  cairo_line_to(cr, d, d);
  cairo_move_to(cr, d, -d);
  cairo_line_to(cr, -d, d);
}

// An open arrow head pointing left (direction -1) or right (1).
void chevron(cairo_t* cr, double d, double direction) {
  // The direction mirrors x alone; the tip lies at 0.6 d on the side it points to.
  cairo_move_to(cr, -direction * d * 0.5, -d);
  cairo_line_to(cr, direction * d * 0.6, 0);
  cairo_line_to(cr, -direction * d * 0.5, d);
}

void backGlyph(cairo_t* cr, double d) { chevron(cr, d, -1); }
void nextGlyph(cairo_t* cr, double d) { chevron(cr, d, 1); }

void pauseGlyph(cairo_t* cr, double d) {
  for (double x : {-d * 0.45, d * 0.45}) {
    cairo_move_to(cr, x, -d);
    cairo_line_to(cr, x, d);
  }
}

// A ring running clockwise from the lower right to the top, an open arrow head at its end.
void retryGlyph(cairo_t* cr, double d) {
  // The top is at -0.5 pi, so the ring ends just to the right of it. Adding 2 pi keeps the end
  // angle above the start, because cairo_arc runs towards growing angles.
  const double end = -0.45 * M_PI, r = d * 1.15;
  // Without a new sub-path cairo would draw a line from the current point to the start of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, r, 0.1 * M_PI, 2 * M_PI + end);
  const double ex = r * std::cos(end), ey = r * std::sin(end);
  const double tx = -std::sin(end), ty = std::cos(end);  // the clockwise tangent
  // The tip is pushed past the ring's end along the tangent. Each wing then goes back along the
  // tangent and out along its perpendicular, (-ty, tx) or the reverse, which opens the head by
  // about 44 degrees to either side.
  const double tipX = ex + tx * d * 0.3, tipY = ey + ty * d * 0.3, back = d * 0.62, spread = d * 0.6;
  cairo_move_to(cr, tipX - tx * back - ty * spread, tipY - ty * back + tx * spread);
  cairo_line_to(cr, tipX, tipY);
  cairo_line_to(cr, tipX - tx * back + ty * spread, tipY - ty * back - tx * spread);
}

void checkGlyph(cairo_t* cr, double d) {
  cairo_move_to(cr, -d, 0);
  cairo_line_to(cr, -d * 0.25, d * 0.75);
  cairo_line_to(cr, d, -d * 0.7);
}

void shareGlyph(cairo_t* cr, double d) {
  cairo_move_to(cr, 0, d * 0.3);
  cairo_line_to(cr, 0, -d);
  cairo_move_to(cr, -d * 0.5, -d * 0.5);
  cairo_line_to(cr, 0, -d);
  cairo_line_to(cr, d * 0.5, -d * 0.5);
  cairo_move_to(cr, -d, 0);
  cairo_line_to(cr, -d, d);
  cairo_line_to(cr, d, d);
  cairo_line_to(cr, d, 0);
}

// Closing the path joins the last corner cleanly, as icon() strokes this triangle and does not
// fill it.
void movieGlyph(cairo_t* cr, double d) {
  cairo_move_to(cr, -d * 0.6, -d);
  cairo_line_to(cr, d, 0);
  cairo_line_to(cr, -d * 0.6, d);
  cairo_close_path(cr);
}

void starGlyph(cairo_t* cr, double d) {
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 == 0) ? d * 1.1 : d * 0.45;
    // Ten points, 36 degrees apart from the top, alternate between the outer and inner radius. The
    // first line acts as a move only while the path has no current point.
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
}

void gearGlyph(cairo_t* cr, double d) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, d * 0.6, 0, 2 * M_PI);
  // Eight teeth, 45 degrees apart, start on the ring and reach out to 1.05 d.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    cairo_move_to(cr, d * 0.6 * std::cos(a), d * 0.6 * std::sin(a));
    cairo_line_to(cr, d * 1.05 * std::cos(a), d * 1.05 * std::sin(a));
  }
}

// A capsule lying aslant: its upper half filled, the lower one an outline.
void gachaGlyph(cairo_t* cr, double d) {
  // The round ends are centred 0.48 d from the middle, so the capsule reaches 1.1 d each way.
  const double half = d * 0.62, len = d * 1.1;
  cairo_save(cr);
  cairo_rotate(cr, M_PI / 4);
  cairo_new_path(cr);
  cairo_arc(cr, 0, -len + half, half, M_PI, 2 * M_PI);
  cairo_line_to(cr, half, 0);
  cairo_line_to(cr, -half, 0);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // This glyph has to fill its upper half itself, because icon() only strokes. The fill uses up
  // that path, so the whole outline is laid down again for the stroke.
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -len + half, half, M_PI, 2 * M_PI);
  cairo_arc(cr, 0, len - half, half, 0, M_PI);
  cairo_close_path(cr);
  // The outline keeps its tilt after the restore, since cairo transforms points as they are added.
  cairo_restore(cr);
}

}  // namespace

void addUiPictures(PictureList& out) {
  out.push_back({"game_res/ui/button_normal.png", 300, 100,
                 [](Canvas& c) { c.pillButton(palette::kOrange, palette::kOrangeDark, false); }});
  out.push_back({"game_res/ui/button_pressed.png", 300, 100,
                 [](Canvas& c) { c.pillButton(palette::kOrange, palette::kOrangeDark, true); }});
  out.push_back({"game_res/ui/button_disabled.png", 300, 100,
                 [](Canvas& c) { c.pillButton(palette::kGrey, palette::kGreyDark, false); }});
  out.push_back({"game_res/ui/panel.png", 400, 300, [](Canvas& c) { c.card(palette::kCream, palette::kOrange, 36); }});
  out.push_back({"game_res/ui/checkbox_on.png", 64, 64, [](Canvas& c) { checkbox(c, true); }});
  out.push_back({"game_res/ui/checkbox_off.png", 64, 64, [](Canvas& c) { checkbox(c, false); }});
  out.push_back({"game_res/ui/wall_texture.png", 128, 128, wallTexture});
  out.push_back({"game_res/material/texture/wall_texture.jpg", 128, 128, wallTexture});
  out.push_back({"game_res/particle/particle_star.png", 32, 32, softStar});
  const struct {
    const char* name;
    Rgb face;
    void (*glyph)(cairo_t*, double);
    Rgb ink;  // white, or dark where white would not stand out on the face
  } icons[] = {
      {"button_close", palette::kRed, crossGlyph, palette::kWhite},
      {"button_back", palette::kSky, backGlyph, palette::kWhite},
      {"button_next", palette::kGreen, nextGlyph, palette::kWhite},
      {"button_pause", palette::kSkyDark, pauseGlyph, palette::kWhite},
      {"button_retry", palette::kOrange, retryGlyph, palette::kWhite},
      {"button_ok", palette::kGreen, checkGlyph, palette::kWhite},
      {"button_share", palette::kSky, shareGlyph, palette::kWhite},
      {"button_movie", palette::kPink, movieGlyph, palette::kWhite},
      {"button_review", palette::kLemon, starGlyph, palette::kOrangeDark},
      {"button_setting", palette::kGreyDark, gearGlyph, palette::kWhite},
      {"button_gacha", palette::kPurple, gachaGlyph, palette::kWhite},
  };
  for (const auto& entry : icons) {
    // The lambda takes copies because the table is local and gone once this function returns,
    // while the list keeps the lambda.
    const Rgb face = entry.face, ink = entry.ink;
    void (*glyph)(cairo_t*, double) = entry.glyph;
    out.push_back({std::string("game_res/ui/") + entry.name + ".png", 112, 112,
                   [face, ink, glyph](Canvas& c) { icon(c, face, ink, glyph); }});
  }
}

}  // namespace art
