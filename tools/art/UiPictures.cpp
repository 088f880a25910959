#include "Picture.h"

#include <cairo.h>

#include <cmath>

namespace art {
namespace {

void pill(Canvas& c, const Rgb& face, const Rgb& rim, double dropY) {
    const double h = c.height() - 8;
    c.roundedRect(4, 8, c.width() - 8, h - 4, h / 2);
    c.setColor(palette::kShadow, 0.25);
    c.fill();
    c.glossyRoundedRect(4, 4 + dropY, c.width() - 8, h - 4, h / 2, face, rim, 6);
}

void checkbox(Canvas& c, bool on) {
    c.glossyRoundedRect(4, 4, 56, 56, 14, palette::kWhite, palette::kSkyDark, 5);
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
    for (int row = 0; row < 4; ++row) {
        const double offset = (row % 2) ? brickW / 2 : 0;
        for (int col = -1; col < 3; ++col) {
            const double x = col * brickW + offset + gap / 2;
            const double y = row * rowH + gap / 2;
            c.roundedRect(x, y, brickW - gap, rowH - gap, 6);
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
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, cx);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), glow);
    c.circle(cx, cy, cx);
    c.fill();
    cairo_pattern_destroy(glow);
    c.star(cx, cy, cx * 0.9, cx * 0.38, 5);
    c.setColor(palette::kWhite);
    c.fill();
}

void panel(Canvas& c, const Rgb& face, const Rgb& rim) {
    c.roundedRect(6, 12, c.width() - 12, c.height() - 14, 36);
    c.setColor(palette::kShadow, 0.25);
    c.fill();
    c.roundedRect(4, 4, c.width() - 8, c.height() - 14, 36);
    c.setColor(face);
    c.fillPreserve();
    c.setColor(rim);
    c.stroke(8);
}

void iconCircle(Canvas& c, const Rgb& face) {
    const double r = c.width() / 2.0;
    c.glossyCircle(r, r, r - 2, face, palette::kWhite);
}

void closeIcon(Canvas& c) {
    iconCircle(c, palette::kRed);
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0, d = r * 0.38;
    cairo_move_to(cr, r - d, r - d);
    cairo_line_to(cr, r + d, r + d);
    cairo_move_to(cr, r + d, r - d);
    cairo_line_to(cr, r - d, r + d);
    c.setColor(palette::kWhite);
    c.stroke(r * 0.22);
}

void backIcon(Canvas& c) {
    iconCircle(c, palette::kSky);
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0, d = r * 0.36;
    cairo_move_to(cr, r + d * 0.5, r - d);
    cairo_line_to(cr, r - d * 0.7, r);
    cairo_line_to(cr, r + d * 0.5, r + d);
    c.setColor(palette::kWhite);
    c.stroke(r * 0.22);
}

void coinIcon(Canvas& c) {
    const double r = c.width() / 2.0;
    c.glossyCircle(r, r, r - 1, palette::kLemon, palette::kOrangeDark);
    c.star(r, r, r * 0.5, r * 0.22, 5);
    c.setColor(palette::kOrange);
    c.fill();
}

}  // namespace

void addUiPictures(PictureList& out) {
    out.push_back({"game_res/ui/button_normal.png", 300, 100,
                   [](Canvas& c) { pill(c, palette::kOrange, palette::kOrangeDark, 0); }});
    out.push_back({"game_res/ui/button_pressed.png", 300, 100,
                   [](Canvas& c) { pill(c, palette::kOrangeDark, palette::kOrangeDark, 3); }});
    out.push_back({"game_res/ui/button_disabled.png", 300, 100,
                   [](Canvas& c) { pill(c, palette::kGrey, palette::kGreyDark, 0); }});
    out.push_back({"game_res/ui/panel.png", 400, 300,
                   [](Canvas& c) { panel(c, palette::kCream, palette::kOrange); }});
    out.push_back({"game_res/ui/checkbox_on.png", 64, 64, [](Canvas& c) { checkbox(c, true); }});
    out.push_back({"game_res/ui/checkbox_off.png", 64, 64, [](Canvas& c) { checkbox(c, false); }});
    out.push_back({"game_res/ui/wall_texture.png", 128, 128, wallTexture});
    out.push_back({"game_res/particle/particle_star.png", 32, 32, softStar});
    out.push_back({"game_res/ui/button_close.png", 96, 96, closeIcon});
    out.push_back({"game_res/ui/button_back.png", 96, 96, backIcon});
    out.push_back({"game_res/ui/icon_coin.png", 64, 64, coinIcon});
}

}  // namespace art
