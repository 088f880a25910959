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
    c.setColor(palette::kWhite);
    c.fillPreserve();
    c.setColor(palette::kSky);
    c.stroke(6);
    c.roundedRect(24, 30, w - 48, 10, 5);
    c.setColor(palette::kSky, 0.25);
    c.fill();
}

// The stage badge: a white rounded card with a sky rim.
void stageCard(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.roundedRect(6, 10, w - 12, h - 14, 28);
    c.setColor(palette::kShadow, 0.22);
    c.fill();
    c.roundedRect(4, 4, w - 8, h - 14, 28);
    c.setColor(palette::kWhite);
    c.fillPreserve();
    c.setColor(palette::kSkyDark);
    c.stroke(6);
}

// An empty coin place: a dashed grey ring.
void coinSlot(Canvas& c) {
    const double r = c.width() / 2.0;
    c.circle(r, r, r - 5);
    c.setColor(palette::kGrey, 0.35);
    c.fillPreserve();
    const double dash[] = {6, 5};
    cairo_set_dash(c.cr(), dash, 2, 0);
    c.setColor(palette::kGreyDark);
    c.stroke(3);
    cairo_set_dash(c.cr(), nullptr, 0, 0);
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
    out.push_back({"game_res/ui/game/stage_card.png", 300, 124, stageCard});
    out.push_back({"game_res/ui/game/coin_slot.png", 48, 48, coinSlot});
    out.push_back({"game_res/ui/game/hint_stroke.png", 520, 200, hintStroke});
}

}  // namespace art
