// Pictures of level play: stage frame, navigation bar, pause popup, stage tutorials.
#include "Picture.h"

#include <cairo.h>

namespace art {
namespace {

// A plain white square: layouts scale and tint it into backgrounds and frame bars.
void white(Canvas& c) {
  c.setColor(palette::kWhite);
  cairo_paint(c.cr());
}

// The bar under the field: a soft cream band with a rounded top edge and a thin rim.
void navigationBar(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.roundedRect(0, 6, w, h + 40, 40);
  c.setColor(palette::kShadow, 0.18);
  c.fill();
  c.roundedRect(0, 12, w, h + 40, 40);
  c.fillAndOutline(palette::kWhite, palette::kSky);
  c.roundedRect(24, 30, w - 48, 10, 5);
  c.setColor(palette::kSky, 0.25);
  c.fill();
}

// The hint stroke of the first tutorial: an orange line with round ends, as the player draws it.
void hintStroke(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 24, h * 0.35);
  cairo_curve_to(cr, w * 0.35, h * 0.95, w * 0.65, h * 0.95, w - 24, h * 0.55);
  c.setColor(palette::kOrange, 0.55);
  c.stroke(36);
  const double dash[] = {4, 26};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 24, h * 0.35);
  cairo_curve_to(cr, w * 0.35, h * 0.95, w * 0.65, h * 0.95, w - 24, h * 0.55);
  c.setColor(palette::kWhite, 0.9);
  c.stroke(10);
  cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

void addGameScreenPictures(PictureList& out) {
  out.push_back({"game_res/ui/game/white.png", 16, 16, white});
  out.push_back({"game_res/ui/game/navigation_bar.png", 960, 210, navigationBar});
  out.push_back(
      {"game_res/ui/game/stage_card.png", 300, 124, [](Canvas& c) { c.card(palette::kWhite, palette::kSkyDark, 28); }});
  out.push_back({"game_res/ui/game/coin_slot.png", 48, 48, [](Canvas& c) { c.coinSlot(3, line::kDetail, 6); }});
  out.push_back({"game_res/ui/game/hint_stroke.png", 520, 200, hintStroke});
}

}  // namespace art
