// Pictures of the success, failure and coin popups.
#include "Picture.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

const std::string kDir = "game_res/ui/result/";

// A card with a soft drop shadow and a coloured rim.
void card(Canvas& c, const Rgb& face, const Rgb& rim, double radius) {
    c.roundedRect(8, 16, c.width() - 16, c.height() - 20, radius);
    c.setColor(palette::kShadow, 0.3);
    c.fill();
    c.roundedRect(8, 6, c.width() - 16, c.height() - 20, radius);
    c.setColor(face);
    c.fillPreserve();
    c.setColor(rim);
    c.stroke(10);
}

// A banner with notched tails behind both ends.
void ribbon(Canvas& c, const Rgb& face, const Rgb& tail) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), band = h * 0.62, top = (h - band) / 2;
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? w - 4 : 4, x1 = side ? w - 110 : 110;
        cairo_move_to(cr, x0, top + 24);
        cairo_line_to(cr, x1, top + 24);
        cairo_line_to(cr, x1, top + band + 24);
        cairo_line_to(cr, x0, top + band + 24);
        cairo_line_to(cr, side ? w - 44 : 44, top + band / 2 + 24);
        cairo_close_path(cr);
        c.setColor(tail);
        c.fill();
    }
    c.glossyRoundedRect(60, top, w - 120, band, 16, face, tail, 5);
}

void frame(Canvas& c) {
    c.roundedRect(4, 4, c.width() - 8, c.height() - 8, 56);
    c.setColor(palette::kWhite);
    c.fill();
    // Soft rings stay visible once the frame is tinted with the area's colour.
    for (int i = 0; i < 5; ++i) {
        c.circle(c.width() / 2.0, c.height() * 0.62, 60 + i * 52);
        c.setColor(palette::kGrey, 0.12);
        c.stroke(18);
    }
}

void coinSlot(Canvas& c) {
    const double r = c.width() / 2.0;
    c.circle(r, r, r - 10);
    c.setColor(palette::kGrey, 0.45);
    c.fillPreserve();
    const double dashes[] = {12, 9};
    cairo_set_dash(c.cr(), dashes, 2, 0);
    c.setColor(palette::kGreyDark);
    c.stroke(6);
    cairo_set_dash(c.cr(), nullptr, 0, 0);
}

void coinGold(Canvas& c) {
    const double r = c.width() / 2.0;
    c.glow(r, r, r, palette::kCream, 0.8);
    c.glossyCircle(r, r, r - 12, palette::kLemon, palette::kOrange);
    c.star(r, r, r * 0.42, r * 0.18, 5);
    c.setColor(palette::kOrange);
    c.fill();
}

// A round button with a small bird: body, head, beak and a raised wing.
void twitterButton(Canvas& c) {
    const double r = c.width() / 2.0;
    c.glossyCircle(r, r, r - 2, palette::kSky, palette::kWhite);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, r, r + 4);
    cairo_scale(cr, 1.25, 1.0);
    cairo_arc(cr, 0, 0, r * 0.36, 0, 2 * M_PI);
    cairo_restore(cr);
    c.setColor(palette::kWhite);
    c.fill();
    c.circle(r + r * 0.34, r - r * 0.2, r * 0.2);
    c.fill();
    cairo_move_to(cr, r + r * 0.5, r - r * 0.26);
    cairo_line_to(cr, r + r * 0.74, r - r * 0.16);
    cairo_line_to(cr, r + r * 0.5, r - r * 0.08);
    c.fill();
    cairo_move_to(cr, r - r * 0.3, r);
    cairo_line_to(cr, r - r * 0.62, r - r * 0.42);
    cairo_line_to(cr, r + r * 0.06, r - r * 0.06);
    c.setColor(palette::kSkyDark);
    c.fill();
}

void block(Canvas& c, const Rgb& face, const Rgb& rim) {
    const double h = c.height() - 12;
    c.roundedRect(4, 12, c.width() - 8, h - 4, 40);
    c.setColor(palette::kShadow, 0.28);
    c.fill();
    c.glossyRoundedRect(4, 4, c.width() - 8, h - 4, 40, face, rim, 6);
}

void shareBand(Canvas& c) {
    const double h = c.height();
    c.roundedRect(2, 2, c.width() - 4, h - 4, (h - 4) / 2);
    c.setColor(palette::kCream);
    c.fillPreserve();
    c.setColor(palette::kOrange);
    c.stroke(4);
}

void badge(Canvas& c) {
    const double r = c.width() / 2.0;
    c.glossyCircle(r, r, r - 3, palette::kRed, palette::kWhite);
}

}  // namespace

void addResultPictures(PictureList& out) {
    out.push_back({kDir + "panel.png", 800, 900,
                   [](Canvas& c) { card(c, palette::kWhite, palette::kOrange, 56); }});
    out.push_back({kDir + "panel_failed.png", 800, 900,
                   [](Canvas& c) { card(c, palette::kWhite, palette::kSkyDark, 56); }});
    out.push_back({kDir + "coin_panel.png", 680, 460,
                   [](Canvas& c) { card(c, palette::kCream, palette::kOrange, 48); }});
    out.push_back({kDir + "ribbon_clear.png", 680, 160,
                   [](Canvas& c) { ribbon(c, palette::kOrange, palette::kOrangeDark); }});
    out.push_back({kDir + "ribbon_failed.png", 680, 160,
                   [](Canvas& c) { ribbon(c, palette::kSkyDark, palette::kNight); }});
    out.push_back({kDir + "illust_frame.png", 500, 500, frame});
    out.push_back({kDir + "coin_slot.png", 128, 128, coinSlot});
    out.push_back({kDir + "coin_gold.png", 128, 128, coinGold});
    out.push_back({kDir + "button_twitter.png", 112, 112, twitterButton});
    out.push_back({kDir + "block_movie.png", 400, 150,
                   [](Canvas& c) { block(c, palette::kPink, palette::kWhite); }});
    out.push_back({kDir + "block_gacha.png", 400, 150,
                   [](Canvas& c) { block(c, palette::kPurple, palette::kWhite); }});
    out.push_back({kDir + "block_disabled.png", 400, 150,
                   [](Canvas& c) { block(c, palette::kGrey, palette::kWhite); }});
    out.push_back({kDir + "share_band.png", 560, 72, shareBand});
    out.push_back({kDir + "badge.png", 96, 96, badge});
}

}  // namespace art
