// Pictures of stage select and character select.
#include "Picture.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

// This string is built during static initialisation, so addSelectPictures must not be called from
// another file's static initialiser.
const std::string kDir = "game_res/ui/select/";

// White and pale grey shapes only: the scene tints this picture with the area's colour.
void tintableBackground(Canvas& c) {
  const double w = c.width(), h = c.height();
  // The canvas is made opaque first; the picture is listed as a .jpg, a format without
  // transparency.
  c.setColor(palette::kWhite);
  cairo_paint(c.cr());
  // The grid uses fixed pixel steps, not the canvas size. 14 rows reach y = 1730 and 7 columns
  // reach x = 960, just enough for 960 x 1704; a larger picture needs more of both.
  for (int row = 0; row < 14; ++row) {
    for (int col = 0; col < 7; ++col) {
      // Odd rows move right by half a column, so the dots are staggered like bricks.
      const double x = col * 160 + (row % 2) * 80, y = row * 130 + 40;
      // The remainder is taken before the last multiplication, so radii are 18, 22, 26 or 30. Row
      // 1, column 2 gives 13 % 4 = 1 and a radius of 22. The sizes look scattered but are the same
      // on each run.
      c.circle(x, y, 18 + (row * 7 + col * 3) % 4 * 4);
      c.setColor(rgb(0xF1F1F5));
      c.fill();
    }
  }
  for (int hill = 0; hill < 3; ++hill) {
    // The centres are below the bottom edge, so just the caps of the circles rise into the
    // picture.
    c.circle(w * (0.15 + 0.38 * hill), h * 1.05, w * 0.36);
    c.setColor(rgb(0xE6E6EC), 0.8);
    c.fill();
  }
}

void arrow(Canvas& c, double direction) {
  const double w = c.width(), h = c.height(), cx = w / 2;
  cairo_t* cr = c.cr();
  auto path = [&](double dy) {
    // The direction is 1 for right and -1 for left and mirrors the triangle about the middle. At a
    // width of 100 the right arrow has its base at x = 20 and its tip at 84, the left one its base
    // at 80 and its tip at 16.
    cairo_move_to(cr, cx - direction * w * 0.3, h * 0.12 + dy);
    cairo_line_to(cr, cx + direction * w * 0.34, h * 0.5 + dy);
    cairo_line_to(cr, cx - direction * w * 0.3, h * 0.88 + dy);
    cairo_close_path(cr);
  };
  // The shadow goes first, 5 px lower, so that the arrow covers all but its lower rim.
  path(5);
  c.setColor(palette::kShadow, 0.25);
  c.fill();
  // A double-width white stroke under a second fill leaves a white rim of kOutline outside.
  path(0);
  c.fillAndOutline(palette::kOrange, palette::kWhite, line::kOutline * 2);
  path(0);
  c.setColor(palette::kOrange);
  c.fill();
}

// A header tab: rounded on top, flat at the bottom edge.
void tab(Canvas& c, const Rgb& face, const Rgb& rim) {
  c.glossyRoundedRect(4, 4, c.width() - 8, c.height() - 8, 30, face, rim);
}

void balloon(Canvas& c) {
  const double w = c.width(), h = c.height();
  cairo_t* cr = c.cr();
  c.roundedRect(4, 4, w - 8, h * 0.72, h * 0.3);
  // The tail begins slightly inside the body so that no gap opens between them: at a height of 90
  // the body ends at 68.8 and the tail starts at 66.6.
  cairo_move_to(cr, w * 0.42, h * 0.74);
  cairo_line_to(cr, w * 0.5, h - 4);
  cairo_line_to(cr, w * 0.6, h * 0.74);
  cairo_close_path(cr);
  c.fillAndOutline(palette::kPink, palette::kWhite);
}

void coinSlot(Canvas& c) {
  const double r = c.width() / 2.0;
  // Half of the stroke lies outside the circle, so the radius gives up that half plus a 2 px
  // margin. In a 44 px picture the ring's outer edge is 20 px from the centre. The canvas must be
  // square.
  c.circle(r, r, r - 2 - line::kDetail / 2);
  c.setColor(palette::kShadow, 0.25);
  // The circle is kept because the stroke below draws the rim along the same path.
  c.fillPreserve();
  c.setColor(palette::kWhite, 0.8);
  c.stroke(line::kDetail);
}

void eventCard(Canvas& c, bool cleared) {
  c.card(cleared ? palette::kCream : palette::kWhite, cleared ? palette::kGreenDark : palette::kOrange, 40);
  // A ticket notch on each side and a coloured band on the left.
  c.roundedRect(14, 14, 150, c.height() - 34, 30);
  c.setColor(cleared ? palette::kGreen : palette::kLemon);
  c.fill();
  // Both states share the card and the band; the star is the only shape added for a cleared event.
  if (!cleared) return;
  c.star(c.width() - 90, 70, 46, 20, 5);
  c.fillAndOutline(palette::kLemon, palette::kOrangeDark);
}

// The normal, pressed and locked frames all come through here, so their outer shape stays the same
// and one picture can replace another without a jump.
void frame(Canvas& c, const Rgb& face, const Rgb& rim) { c.card(face, rim, 34); }

void lockGlyph(Canvas& c) {
  // The frame has to come first, since the padlock is painted on top of it.
  frame(c, palette::kGrey, palette::kGreyDark);
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() * 0.45;
  cairo_new_sub_path(cr);
  // The arc is centred on the top edge of the body, so the half ring stands directly on it. On 270
  // x 300 that edge is at y = 117, and the body reaches down to 195.
  cairo_arc(cr, cx, cy - 18, 30, M_PI, 2 * M_PI);
  c.setColor(palette::kWhite, 0.9);
  c.stroke(line::kOutline * 2);
  c.roundedRect(cx - 48, cy - 18, 96, 78, 12);
  c.setColor(palette::kWhite, 0.9);
  c.fill();
}

void unknownThumb(Canvas& c) {
  const double r = c.width() / 2.0;
  c.circle(r, r, r - 6);
  c.setColor(palette::kGrey);
  c.fill();
  // The inner circle sits a little above the middle: in a 160 px picture it is centred at y = 64
  // with a radius of 33.6.
  c.circle(r, r * 0.8, r * 0.42);
  c.setColor(palette::kWhite, 0.7);
  c.fill();
}

}  // namespace

void addSelectPictures(PictureList& out) {
  // Functions that need nothing but the canvas go into the list directly; the others are wrapped
  // in a lambda that supplies colours or flags.
  out.push_back({kDir + "stage_select_bg.jpg", 960, 1704, tintableBackground});
  out.push_back({kDir + "arrow_left.png", 100, 140, [](Canvas& c) { arrow(c, -1); }});
  out.push_back({kDir + "arrow_right.png", 100, 140, [](Canvas& c) { arrow(c, 1); }});
  out.push_back({kDir + "page_bg.png", 200, 70, [](Canvas& c) { c.plate(palette::kInk, palette::kWhite, 0.75); }});
  out.push_back({kDir + "status_bg.png", 300, 84, [](Canvas& c) { c.plate(palette::kWhite, palette::kOrange); }});
  out.push_back({kDir + "tab_on.png", 320, 100, [](Canvas& c) { tab(c, palette::kCream, palette::kOrangeDark); }});
  out.push_back({kDir + "tab_off.png", 320, 100, [](Canvas& c) { tab(c, palette::kGrey, palette::kGreyDark); }});
  out.push_back({kDir + "event_balloon.png", 180, 90, balloon});
  out.push_back({kDir + "coin_slot.png", 44, 44, coinSlot});
  out.push_back({kDir + "event_card.png", 820, 250, [](Canvas& c) { eventCard(c, false); }});
  out.push_back({kDir + "event_card_clear.png", 820, 250, [](Canvas& c) { eventCard(c, true); }});
  out.push_back({kDir + "info_panel.png", 900, 260, [](Canvas& c) { c.card(palette::kCream, palette::kOrange, 40); }});
  out.push_back(
      {kDir + "notice_panel.png", 820, 420, [](Canvas& c) { c.card(palette::kWhite, palette::kOrange, 40); }});
  // The two button states differ only in the last flag. Their sizes must stay equal if one is to
  // replace the other in place.
  out.push_back({kDir + "button_green.png", 260, 90,
                 [](Canvas& c) { c.pillButton(palette::kGreen, palette::kGreenDark, false); }});
  out.push_back({kDir + "button_green_pressed.png", 260, 90,
                 [](Canvas& c) { c.pillButton(palette::kGreen, palette::kGreenDark, true); }});
  out.push_back({kDir + "chara_frame.png", 270, 300, [](Canvas& c) { frame(c, palette::kWhite, palette::kSky); }});
  out.push_back(
      {kDir + "chara_frame_pressed.png", 270, 300, [](Canvas& c) { frame(c, palette::kCream, palette::kSkyDark); }});
  out.push_back({kDir + "chara_frame_locked.png", 270, 300, lockGlyph});
  out.push_back({kDir + "chara_unknown.png", 160, 160, unknownThumb});
  out.push_back({kDir + "equip_badge.png", 170, 54, [](Canvas& c) { c.plate(palette::kPink, palette::kWhite); }});
  out.push_back(
      {kDir + "popup_panel.png", 840, 1240, [](Canvas& c) { c.card(palette::kCream, palette::kOrange, 48); }});
  out.push_back({kDir + "name_plate.png", 520, 80, [](Canvas& c) { c.plate(palette::kOrange, palette::kWhite); }});
  out.push_back({kDir + "button_twitter.png", 112, 112, [](Canvas& c) { c.birdButton(); }});
}

}  // namespace art
