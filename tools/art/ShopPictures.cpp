// Pictures of gacha, keyword gift, settings and credits.
#include "Picture.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

// The gacha scene shows the machine and its handle at 0.8 and the loose capsule at 0.6; their
// outlines are drawn wider by as much, so they match the rest on screen.
constexpr double kMachineOutline = line::kOutline / 0.8;
// A line meant to appear 6 px wide is drawn 10 px wide here, since 10 * 0.6 = 6. If the scene's
// scale changes, the divisor must change with it.
constexpr double kCapsuleOutline = line::kOutline / 0.6;

// Dark text on a white outline, as the coin badges carry it.
void centredText(Canvas& c, const char* text, double size, double cy, const Rgb& color) {
  // The outline grows with the text: a size of 30 gets 6.6 px.
  c.text(text, c.width() / 2.0, cy, size, color, palette::kWhite, size * 0.22);
}

// One capsule: a coloured top half over a white bottom half, with a band between them.
void capsuleShape(Canvas& c, double cx, double cy, double r, const Rgb& top, bool drawTop, bool drawBottom,
                  double outline) {
  cairo_t* cr = c.cr();
  // The halves can be drawn alone for the separate capsule pictures, or together for the capsules
  // in the globe. Closing each half circle adds the straight line across the middle that forms the
  // band.
  if (drawBottom) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, M_PI);
    cairo_close_path(cr);
    c.fillAndOutline(palette::kWhite, palette::kInk, outline);
  }
  if (drawTop) {
    cairo_new_path(cr);
    // With y growing downwards, pi to 2 pi is the upper half and 0 to pi the lower one.
    cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    c.fillAndOutline(top, palette::kInk, outline);
    c.circle(cx - r * 0.4, cy - r * 0.5, r * 0.16);
    c.setColor(palette::kWhite, 0.7);
    c.fill();
  }
}

void machine(Canvas& c) {
  const double w = c.width();
  // Body.
  c.roundedRect(w * 0.12, 330, w * 0.76, 330, 40);
  // The shadow is the body's shape 10 px lower. It ends at 330 + 330 = 660, exactly the height of
  // the picture, so the body cannot move down without cutting it off.
  c.setColor(palette::kShadow, 0.25);
  c.fill();
  c.glossyRoundedRect(w * 0.12, 320, w * 0.76, 330, 40, palette::kRed, palette::kInk, kMachineOutline);
  // Exit slot.
  c.roundedRect(w * 0.30, 560, w * 0.40, 70, 30);
  c.setColor(palette::kShadow);
  c.fill();
  // Coin slot plate.
  c.roundedRect(w * 0.64, 400, 70, 110, 18);
  c.fillAndOutline(palette::kLemon, palette::kInk, kMachineOutline);
  // The slot is centred on its plate: 28 + 14 + 28 makes the plate's width of 70.
  c.roundedRect(w * 0.64 + 28, 420, 14, 70, 7);
  c.setColor(palette::kInk);
  c.fill();
  // Globe with capsules inside.
  const double gx = w / 2, gy = 190, gr = 175;
  // The globe reaches down to 190 + 175 = 365 and so overlaps the body, whose top is at 320. It
  // has to be painted after the body.
  c.circle(gx, gy, gr);
  c.setColor(palette::kSky, 0.35);
  c.fill();
  const Rgb colours[] = {palette::kPink, palette::kLemon,  palette::kGreen,
                         palette::kSky,  palette::kOrange, palette::kPurple};
  // Offsets from the globe's centre. A capsule of radius 40 stays inside the glass while its
  // offset is at most 175 - 40 = 135 long; the farthest here, {-130, 20}, is about 131.5.
  const double spots[][2] = {{-95, 90}, {-20, 110}, {60, 95},   {120, 50},  {-130, 20}, {-50, 40},
                             {30, 30},  {100, -20}, {-90, -40}, {-10, -30}, {70, -80},  {-40, -100}};
  int i = 0;
  for (const auto& spot : spots) {
    // The remainder cycles through the colours, so the 12 capsules use each of the six twice. The
    // 6 must match the length of the colour array.
    capsuleShape(c, gx + spot[0], gy + spot[1], 40, colours[i % 6], true, true, line::kDetail / 0.8);
    ++i;
  }
  // The rim and the highlight follow the capsules so that they lie over them, like the front of
  // the glass.
  c.circle(gx, gy, gr);
  c.setColor(palette::kInk);
  c.stroke(kMachineOutline);
  c.circle(gx - 80, gy - 80, 34);
  c.setColor(palette::kWhite, 0.6);
  c.fill();
  // Cap on the globe.
  c.roundedRect(gx - 60, 6, 120, 32, 14);
  c.fillAndOutline(palette::kRed, palette::kInk, kMachineOutline);
}

void handle(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.glossyCircle(cx, cy, cx - 8, palette::kLemon, palette::kInk, kMachineOutline);
  // The grip is an upright bar over the knob, with a corner radius of half its width for round
  // ends.
  c.roundedRect(cx - 16, 18, 32, c.height() - 36, 16);
  c.fillAndOutline(palette::kOrangeDark, palette::kInk, kMachineOutline);
}

void eye(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.glow(cx, cy, cx, palette::kCream, 0.95);
  // The pink star must follow this larger white one, which would otherwise cover it and leave no
  // white border.
  c.star(cx, cy, cx * 0.8, cx * 0.3, 4);
  c.setColor(palette::kWhite);
  c.fill();
  c.star(cx, cy, cx * 0.45, cx * 0.16, 4);
  c.setColor(palette::kPink);
  c.fill();
}

void flash(Canvas& c) {
  const double cx = c.width() / 2.0;
  // The half width is used for both axes and the radius, so this picture must be square.
  c.glow(cx, cx, cx, palette::kWhite, 1.0);
}

void coinBadge(Canvas& c, const char* line1, const char* line2, const Rgb& face) {
  c.glossyRoundedRect(6, 6, c.width() - 12, c.height() - 12, 28, face, palette::kOrange);
  centredText(c, line1, 30, c.height() * 0.33, palette::kInk);
  centredText(c, line2, 38, c.height() * 0.68, palette::kRed);
}

void logo(Canvas& c) {
  c.glossyRoundedRect(10, 10, c.width() - 20, c.height() - 20, 50, palette::kSky, palette::kWhite);
  centredText(c, "TESSARON", 92, c.height() * 0.45, palette::kNight);
  centredText(c, "GAMES", 40, c.height() * 0.78, palette::kOrangeDark);
}

}  // namespace

void addShopPictures(PictureList& out) {
  const std::string ui = "game_res/ui/";
  out.push_back({ui + "gacha_machine.png", 520, 660, machine});
  out.push_back({ui + "gacha_handle.png", 140, 140, handle});
  out.push_back({ui + "gacha_capsule_top.png", 220, 110, [](Canvas& c) {
                   // Both the centre and the radius give up half an outline. With an outline of 10
                   // the centre is at y = 105 and the radius is 95, so the line ends exactly at
                   // the lower edge and 100 px from the centre.
                   capsuleShape(c, 110, 110 - kCapsuleOutline / 2, 100 - kCapsuleOutline / 2, palette::kPink, true,
                                false, kCapsuleOutline);
                 }});
  out.push_back({ui + "gacha_capsule_bottom.png", 220, 110, [](Canvas& c) {
                   // This mirrors the upper half, with its flat side at the top edge, so the two
                   // pictures stacked make a whole capsule. The pink is not used because the top
                   // is not drawn.
                   capsuleShape(c, 110, kCapsuleOutline / 2, 100 - kCapsuleOutline / 2, palette::kPink, false, true,
                                kCapsuleOutline);
                 }});
  out.push_back({ui + "gacha_eye.png", 200, 200, eye});
  out.push_back({ui + "gacha_flash.png", 256, 256, flash});
  // The review picture the gacha screen carries inside the program (285 x 114).
  out.push_back({ui + "gacha_review.png", 285, 114,
                 [](Canvas& c) { coinBadge(c, "レビューを書いて", "コインGET!", palette::kLemon); }});
  out.push_back({ui + "panel_wide.png", 880, 300, [](Canvas& c) { c.card(palette::kCream, palette::kOrange, 40); }});
  out.push_back({ui + "panel_tall.png", 880, 760, [](Canvas& c) { c.card(palette::kCream, palette::kOrange, 40); }});
  out.push_back({ui + "panel_row.png", 800, 120, [](Canvas& c) { c.card(palette::kWhite, palette::kSky, 40); }});
  out.push_back({"game_res/material/credit/logo.png", 560, 220, logo});
}

}  // namespace art
