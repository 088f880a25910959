/*
 * Paints the obstacles, enemies and coins of the field, along with a coin icon and a soft particle
 * dot. Each painter builds its picture back to front, so later shapes hide the inner edges of
 * earlier ones. Variants such as fixed and moving spikes or healthy and damaged enemies share one
 * painter and differ by arguments. The registration function at the end pairs painters with paths
 * and sizes, and several painters rely on the square sizes given there.
 */
#include "Picture.h"

#include <cairo.h>

#include <cmath>

namespace art {
namespace {

// All triangles form one path, filled and outlined together. At 96 points wide each slot is 32:
// the first base runs from 3 to 29 and its tip is at 16. The 3 point inset is half the outline, so
// neighbouring rims meet at the slot border without overlapping.
void spikes(Canvas& c, const Rgb& face, const Rgb& rim) {
  cairo_t* cr = c.cr();
  const int count = 3;
  const double w = c.width() / static_cast<double>(count);
  for (int i = 0; i < count; ++i) {
    cairo_move_to(cr, i * w + 3, c.height() - 3);
    cairo_line_to(cr, i * w + w / 2, 4);
    cairo_line_to(cr, (i + 1) * w - 3, c.height() - 3);
    cairo_close_path(cr);
  }
  c.fillAndOutline(face, rim);
}

// Half the width serves as the centre on both axes, so the canvas must be square.
void blackHole(Canvas& c) {
  const double cx = c.width() / 2.0, r = cx - 2;
  // The gradient starts at 0.2 r; inside that circle cairo extends the first colour. It ends fully
  // transparent at r, so the disc has no visible edge.
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cx, r * 0.2, cx, cx, r);
  cairo_pattern_add_color_stop_rgba(glow, 0, palette::kNight.r, palette::kNight.g, palette::kNight.b, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.7, palette::kPurple.r, palette::kPurple.g, palette::kPurple.b, 0.8);
  cairo_pattern_add_color_stop_rgba(glow, 1, palette::kPurple.r, palette::kPurple.g, palette::kPurple.b, 0);
  cairo_set_source(c.cr(), glow);
  c.circle(cx, cx, r);
  c.fill();
  // The context holds its own reference to the pattern, so this releases only the one made here.
  cairo_pattern_destroy(glow);
  for (int arm = 0; arm < 3; ++arm) {
    // With an empty path the first cairo_line_to acts as a move, so the arms are not joined. Each
    // arm turns 3.5 radians, about 200 degrees, while its radius grows from 0.15 r to 0.85 r.
    cairo_new_path(c.cr());
    for (int i = 0; i <= 40; ++i) {
      const double t = i / 40.0, a = arm * 2 * M_PI / 3 + t * 3.5, rr = r * (0.15 + 0.7 * t);
      cairo_line_to(c.cr(), cx + rr * std::cos(a), cx + rr * std::sin(a));
    }
    c.setColor(palette::kPink, 0.7);
    c.stroke(r * 0.06);
  }
  // Painted last to cover the inner ends of the arms, which start inside this disc.
  c.circle(cx, cx, r * 0.2);
  c.setColor(palette::kShadow);
  c.fill();
}

// Three gusts with curled ends: a sky-blue body under a white core, so they read on every area.
void wind(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // All blue bodies are finished before any white core, so no gust's blue can fall on another's
  // white. The strokes are 14 and 6 wide, leaving 4 points of blue on either side.
  for (int layer = 0; layer < 2; ++layer) {
    for (int i = 0; i < 3; ++i) {
      const double y = h * (0.25 + 0.25 * i), x0 = w * (0.08 + 0.08 * (i % 2)), x1 = w * 0.74;
      cairo_new_path(cr);
      cairo_move_to(cr, x0, y);
      cairo_curve_to(cr, w * 0.35, y - 12, w * 0.55, y + 12, x1, y);
      // The arc starts at the bottom of its circle, exactly where the curve ended, so there is no
      // kink. It runs 252 degrees up the right side and back over the top.
      cairo_arc_negative(cr, x1, y - 11, 11, M_PI / 2, -M_PI * 0.9);
      if (layer == 0) {
        c.setColor(palette::kSkyDark, 0.55);
        c.stroke(line::kOutline + 8);
      } else {
        c.setColor(palette::kWhite, 0.95);
        c.stroke(line::kOutline);
      }
    }
  }
}

// The layouts show the cannon and the gear a little below their size; their outlines are drawn
// wider by as much, so they match the rest on screen.
constexpr double kCannonOutline = line::kOutline / 0.75;
// About 7.2 points, against 8 for the cannon. Each divisor has to follow the scale its layout
// uses.
constexpr double kGearOutline = line::kOutline / 0.83;

void cannon(Canvas& c) {
  c.glossyRoundedRect(c.width() * 0.3, 6, c.width() * 0.4, c.height() * 0.7, 14, palette::kSkyDark, palette::kInk,
                      kCannonOutline);
  // Painted after the barrel to hide its lower end: on 128 points the barrel stops at about 96,
  // while the disc spans roughly 59 to 125.
  c.glossyCircle(c.width() / 2.0, c.height() * 0.72, c.height() * 0.26, palette::kSky, palette::kInk, kCannonOutline);
}

// A friendly cog, not a blade: round teeth in a toy's green around a white hub, since a gear
// only pushes the ball and never breaks it.
void gear(Canvas& c) {
  const double cx = c.width() / 2.0, outer = cx - kGearOutline / 2 - 1;
  // Teeth are discs centred on the body's edge, half sunk into it, so body plus tooth equals
  // outer. On 192 points that is about 73 + 18 = 91.
  const double tooth = outer * 0.2, body = outer - tooth;
  const int teeth = 8;
  // Called twice because cairo_stroke and cairo_fill both consume the path. The new sub-path
  // before each tooth prevents lines between the circles.
  const auto shape = [&] {
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), cx, cx, body, 0, 2 * M_PI);
    for (int i = 0; i < teeth; ++i) {
      const double a = i * 2 * M_PI / teeth;
      cairo_new_sub_path(c.cr());
      cairo_arc(c.cr(), cx + body * std::cos(a), cx + body * std::sin(a), tooth, 0, 2 * M_PI);
    }
  };
  // The ink first, as wide as an outline on both sides, then the face over it: one outline
  // around the union of body and teeth.
  shape();
  c.setColor(palette::kInk);
  // A stroke lies half inside its path. The face painted next covers that inner half and the seams
  // where teeth cross the body, leaving one outline width outside.
  cairo_set_line_width(c.cr(), kGearOutline * 2);
  cairo_stroke(c.cr());
  shape();
  c.setColor(palette::kGreen);
  cairo_fill(c.cr());
  c.circle(cx, cx, body * 0.7);
  c.setColor(palette::kGreenDark, 0.35);
  cairo_fill(c.cr());
  c.circle(cx, cx, outer * 0.22);
  c.fillAndOutline(palette::kWhite, palette::kInk, kGearOutline);
}

void block(Canvas& c, const Rgb& face, const Rgb& rim) {
  c.glossyRoundedRect(0, 0, c.width(), c.height(), c.height() * 0.3, face, rim);
}

void chain(Canvas& c) {
  // Links are 14 tall at a pitch of 16. The 2 point gap is closed by the strokes, which reach 1.5
  // points out from each link. A height of 256 holds exactly 16 links.
  for (double y = 8; y < c.height(); y += 16) {
    c.roundedRect(c.width() / 2.0 - 5, y - 7, 10, 14, 5);
    c.setColor(palette::kGreyDark);
    c.stroke(line::kDetail);
  }
}

// Vertical positions are also measured from half the width, so the canvas must be square. Wings go
// first, letting the body cover their inner ends.
void enemy(Canvas& c, bool damaged, bool winged) {
  const double cx = c.width() / 2.0, r = c.width() * 0.36;
  if (winged) {
    for (double side : {-1.0, 1.0}) {
      cairo_save(c.cr());
      cairo_translate(c.cr(), cx + side * r * 0.9, cx - r * 0.35);
      cairo_scale(c.cr(), 1.0, 0.6);
      c.circle(0, 0, r * 0.36);
      // Undo the flattening before outlining, or the pen would be squashed along with the wing.
      cairo_restore(c.cr());
      c.fillAndOutline(palette::kWhite, palette::kInk);
    }
  }
  c.glossyCircle(cx, cx + 4, r, damaged ? palette::kGrey : palette::kRed, palette::kInk);
  cairo_t* cr = c.cr();
  for (double side : {-1.0, 1.0}) {  // angry brows or crossed eyes
    const double ex = cx + side * r * 0.38, ey = cx - r * 0.05;
    if (damaged) {
      cairo_move_to(cr, ex - 6, ey - 6);
      cairo_line_to(cr, ex + 6, ey + 6);
      cairo_move_to(cr, ex + 6, ey - 6);
      cairo_line_to(cr, ex - 6, ey + 6);
      c.setColor(palette::kInk);
      c.stroke(line::kOutline);
      continue;
    }
    c.circle(ex, ey, r * 0.17);
    c.setColor(palette::kWhite);
    c.fill();
    c.circle(ex, ey + 2, r * 0.08);
    c.setColor(palette::kInk);
    c.fill();
    // The inner end is lower than the outer one, which gives the angry slant; multiplying by side
    // mirrors it. The stroke reuses the ink set for the pupil.
    cairo_move_to(cr, ex - side * r * 0.22, ey - r * 0.22);
    cairo_line_to(cr, ex + side * r * 0.2, ey - r * 0.36);
    c.stroke(line::kOutline * 0.8);
  }
}

// The rim keeps the coin's proportion, so the small icon and the field coin look alike.
void coin(Canvas& c) {
  const double r = c.width() / 2.0;
  // The rim is 6 points on the 64 point coin and 4.5 on the 48 point icon.
  c.glossyCircle(r, r, r - 1, palette::kLemon, palette::kOrangeDark, line::kOutline * c.width() / 64.0);
  c.star(r, r, r * 0.5, r * 0.22, 5);
  c.setColor(palette::kOrange);
  c.fill();
}

void softDot(Canvas& c) {
  const double r = c.width() / 2.0;
  c.glow(r, r, r, palette::kWhite, 1.0);
}

}  // namespace

void addGimmickPictures(PictureList& out) {
  const std::string dir = "game_res/material/gimmick/";
  out.push_back({dir + "needle.png", 96, 48, [](Canvas& c) { spikes(c, palette::kGrey, palette::kGreyDark); }});
  out.push_back({dir + "needle_move.png", 96, 48, [](Canvas& c) { spikes(c, palette::kPink, palette::kRed); }});
  out.push_back({dir + "blackhole.png", 192, 192, blackHole});
  out.push_back({dir + "wind.png", 160, 128, wind});
  out.push_back({dir + "gun.png", 128, 128, cannon});
  out.push_back({dir + "gear.png", 192, 192, gear});
  out.push_back({dir + "move_block.png", 192, 48, [](Canvas& c) { block(c, palette::kSky, palette::kSkyDark); }});
  out.push_back({dir + "block.png", 96, 96, [](Canvas& c) { block(c, palette::kBrick, palette::kBrickDark); }});
  // These literals assume the 96 point size beside them and must change with it.
  out.push_back({dir + "swing_ball.png", 96, 96,
                 [](Canvas& c) { c.glossyCircle(48, 48, 46, palette::kGreyDark, palette::kInk); }});
  out.push_back({dir + "swing_chain.png", 16, 256, chain});
  out.push_back({dir + "enemy.png", 112, 112, [](Canvas& c) { enemy(c, false, false); }});
  out.push_back({dir + "enemy_damage.png", 112, 112, [](Canvas& c) { enemy(c, true, false); }});
  out.push_back({dir + "enemy_fly.png", 112, 112, [](Canvas& c) { enemy(c, false, true); }});
  out.push_back({dir + "coin.png", 64, 64, coin});
  out.push_back({"game_res/ui/icon_coin.png", 48, 48, coin});
  out.push_back({"game_res/particle/particle_circle.png", 32, 32, softDot});
}

}  // namespace art
