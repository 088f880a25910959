// Pictures of gacha, keyword gift, settings and credits.
#include "Picture.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

const char* const kFont = "IPAexGothic";

// A panel of any size in the look of game_res/ui/panel.png: drop shadow, cream face, rim.
void sizedPanel(Canvas& c, const Rgb& face, const Rgb& rim) {
    c.roundedRect(6, 14, c.width() - 12, c.height() - 16, 40);
    c.setColor(palette::kShadow, 0.25);
    c.fill();
    c.glossyRoundedRect(6, 6, c.width() - 12, c.height() - 18, 40, face, rim, 8);
}

void centredText(Canvas& c, const char* text, double size, double cy, const Rgb& color) {
    cairo_t* cr = c.cr();
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, (c.width() - e.width) / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text);
    c.setColor(palette::kWhite);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.22);
    cairo_stroke_preserve(cr);
    c.setColor(color);
    cairo_fill(cr);
}

// One capsule: a coloured top half over a white bottom half, with a band between them.
void capsuleShape(Canvas& c, double cx, double cy, double r, const Rgb& top, bool drawTop, bool drawBottom) {
    cairo_t* cr = c.cr();
    if (drawBottom) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, M_PI);
        cairo_close_path(cr);
        c.setColor(palette::kWhite);
        c.fillPreserve();
        c.setColor(palette::kInk);
        c.stroke(r * 0.08);
    }
    if (drawTop) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        c.setColor(top);
        c.fillPreserve();
        c.setColor(palette::kInk);
        c.stroke(r * 0.08);
        c.circle(cx - r * 0.4, cy - r * 0.5, r * 0.16);
        c.setColor(palette::kWhite, 0.7);
        c.fill();
    }
}

void machine(Canvas& c) {
    const double w = c.width();
    // Body.
    c.roundedRect(w * 0.12, 330, w * 0.76, 330, 40);
    c.setColor(palette::kShadow, 0.25);
    c.fill();
    c.glossyRoundedRect(w * 0.12, 320, w * 0.76, 330, 40, palette::kRed, palette::kInk, 8);
    // Exit slot.
    c.roundedRect(w * 0.30, 560, w * 0.40, 70, 30);
    c.setColor(palette::kShadow);
    c.fill();
    // Coin slot plate.
    c.roundedRect(w * 0.64, 400, 70, 110, 18);
    c.setColor(palette::kLemon);
    c.fillPreserve();
    c.setColor(palette::kInk);
    c.stroke(6);
    c.roundedRect(w * 0.64 + 28, 420, 14, 70, 7);
    c.setColor(palette::kInk);
    c.fill();
    // Globe with capsules inside.
    const double gx = w / 2, gy = 190, gr = 175;
    c.circle(gx, gy, gr);
    c.setColor(palette::kSky, 0.35);
    c.fill();
    const Rgb colours[] = {palette::kPink, palette::kLemon, palette::kGreen, palette::kSky, palette::kOrange,
                           palette::kPurple};
    const double spots[][2] = {{-95, 90}, {-20, 110}, {60, 95}, {120, 50}, {-130, 20}, {-50, 40},
                               {30, 30},  {100, -20}, {-90, -40}, {-10, -30}, {70, -80}, {-40, -100}};
    int i = 0;
    for (const auto& spot : spots) {
        capsuleShape(c, gx + spot[0], gy + spot[1], 40, colours[i % 6], true, true);
        ++i;
    }
    c.circle(gx, gy, gr);
    c.setColor(palette::kInk);
    c.stroke(10);
    c.circle(gx - 80, gy - 80, 34);
    c.setColor(palette::kWhite, 0.6);
    c.fill();
    // Cap on the globe.
    c.roundedRect(gx - 60, 4, 120, 34, 14);
    c.setColor(palette::kRed);
    c.fillPreserve();
    c.setColor(palette::kInk);
    c.stroke(6);
}

void handle(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.glossyCircle(cx, cy, cx - 8, palette::kLemon, palette::kInk);
    c.roundedRect(cx - 16, 18, 32, c.height() - 36, 16);
    c.setColor(palette::kOrangeDark);
    c.fillPreserve();
    c.setColor(palette::kInk);
    c.stroke(5);
}

void eye(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.glow(cx, cy, cx, palette::kCream, 0.95);
    c.star(cx, cy, cx * 0.8, cx * 0.3, 4);
    c.setColor(palette::kWhite);
    c.fill();
    c.star(cx, cy, cx * 0.45, cx * 0.16, 4);
    c.setColor(palette::kPink);
    c.fill();
}

void flash(Canvas& c) {
    const double cx = c.width() / 2.0;
    c.glow(cx, cx, cx, palette::kWhite, 1.0);
}

void coinBadge(Canvas& c, const char* line1, const char* line2, const Rgb& face) {
    c.glossyRoundedRect(6, 6, c.width() - 12, c.height() - 12, 28, face, palette::kOrange, 6);
    centredText(c, line1, 30, c.height() * 0.33, palette::kInk);
    centredText(c, line2, 38, c.height() * 0.68, palette::kRed);
}

void logo(Canvas& c) {
    c.glossyRoundedRect(10, 10, c.width() - 20, c.height() - 20, 50, palette::kSky, palette::kWhite, 8);
    centredText(c, "TESSARON", 92, c.height() * 0.45, palette::kNight);
    centredText(c, "GAMES", 40, c.height() * 0.78, palette::kOrangeDark);
}

}  // namespace

void addShopPictures(PictureList& out) {
    const std::string ui = "game_res/ui/";
    out.push_back({ui + "gacha_machine.png", 520, 660, machine});
    out.push_back({ui + "gacha_handle.png", 140, 140, handle});
    out.push_back({ui + "gacha_capsule_top.png", 220, 110,
                   [](Canvas& c) { capsuleShape(c, 110, 110, 100, palette::kPink, true, false); }});
    out.push_back({ui + "gacha_capsule_bottom.png", 220, 110,
                   [](Canvas& c) { capsuleShape(c, 110, 0, 100, palette::kPink, false, true); }});
    out.push_back({ui + "gacha_eye.png", 200, 200, eye});
    out.push_back({ui + "gacha_flash.png", 256, 256, flash});
    // The review picture the gacha screen carries inside the program (285 x 114).
    out.push_back({ui + "gacha_review.png", 285, 114,
                   [](Canvas& c) { coinBadge(c, "レビューを書いて", "コインGET!", palette::kLemon); }});
    out.push_back({ui + "panel_wide.png", 880, 300, [](Canvas& c) { sizedPanel(c, palette::kCream, palette::kOrange); }});
    out.push_back({ui + "panel_tall.png", 880, 760, [](Canvas& c) { sizedPanel(c, palette::kCream, palette::kOrange); }});
    out.push_back({ui + "panel_row.png", 800, 120, [](Canvas& c) { sizedPanel(c, palette::kWhite, palette::kSky); }});
    out.push_back({"game_res/material/credit/logo.png", 560, 220, logo});
}

}  // namespace art
