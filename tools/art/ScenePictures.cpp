/*
 * Adds the title, menu, stage and tutorial images to a picture list, pairing an output path and a
 * pixel size with a function that draws on a canvas. The drawing functions take their geometry
 * largely from the canvas size, so a size in the list shapes the drawing too. Where a picture
 * needs a colour, text or flag, a small lambda passes it to a shared function. Shapes are painted
 * back to front: a later fill hides what lies under it.
 */
#include "Picture.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

// Areas count from 1 up to and including this number. One more area means three more pictures (a
// background, an open and a cleared button) and needs a colour from areaColor.
constexpr int kAreas = 6;

// A vertical sky of the area colour with soft round clouds and hills.
void background(Canvas& c, const Rgb& tint) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, c.height());
  // The top of the sky is 60% tint and 40% white: a channel of 0 becomes 0.4, and a channel of 1
  // stays 1.
  cairo_pattern_add_color_stop_rgb(sky, 0, tint.r * 0.6 + 0.4, tint.g * 0.6 + 0.4, tint.b * 0.6 + 0.4);
  cairo_pattern_add_color_stop_rgb(sky, 1, 1, 1, 0.95);
  cairo_set_source(c.cr(), sky);
  cairo_paint(c.cr());
  // The context holds its own reference to the pattern, so this one must be released here.
  cairo_pattern_destroy(sky);
  const double w = c.width(), h = c.height();
  for (int i = 0; i < 5; ++i) {
    // Cloud centres lie at 10, 30, 50, 70 and 90% of the width, while i % 3 cycles the heights
    // through 12, 25 and 38%.
    const double x = w * (0.1 + 0.2 * i), y = h * (0.12 + 0.13 * (i % 3));
    // The middle puff is lifted by 1.5% of the height. One fill after the loop paints the three as
    // one shape, so the 0.8 alpha does not build up where they overlap.
    for (int puff = 0; puff < 3; ++puff) c.circle(x + (puff - 1) * w * 0.05, y - (puff == 1) * h * 0.015, w * 0.055);
    c.setColor(palette::kWhite, 0.8);
    c.fill();
  }
  for (int hill = 0; hill < 3; ++hill) {
    // The centres lie just below the bottom edge, so only the tops of the circles show. Opacity
    // rises from 0.35 over 0.5 to 0.65.
    c.circle(w * (0.2 + 0.35 * hill), h * 1.02, w * 0.32);
    c.setColor(tint, 0.35 + 0.15 * hill);
    c.fill();
  }
}

void titleLogo(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, c.height() * 0.62);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "tavisu", &extents);
  // Subtracting the bearing centres the visible letters, not the pen origin. With a width of 720,
  // an ink width of 500 and a bearing of 4, the pen starts at 106 and the ink at 110.
  const double x = (c.width() - extents.width) / 2 - extents.x_bearing;
  const double y = (c.height() - extents.height) / 2 - extents.y_bearing;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, "tavisu");
  c.setColor(palette::kOrangeDark);
  cairo_set_line_width(cr, 22);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Strokes go from wide to narrow on one preserved path. Half of a stroke falls outside the
  // letter, so 5 px of white and then 6 px of dark orange remain around the final fill.
  cairo_stroke_preserve(cr);
  c.setColor(palette::kWhite);
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  c.setColor(palette::kLemon);
  cairo_fill(cr);
  c.glossyCircle(x + extents.width + 20, y - extents.height * 0.8, 26, palette::kPink, palette::kRed);
}

void rays(Canvas& c, const Rgb& color, int count) {
  // The half width serves as centre on both axes and as radius, so the canvas must be square.
  const double cx = c.width() / 2.0;
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cx, 0, cx, cx, cx);
  cairo_pattern_add_color_stop_rgba(fade, 0, color.r, color.g, color.b, 0.9);
  cairo_pattern_add_color_stop_rgba(fade, 1, color.r, color.g, color.b, 0);
  for (int i = 0; i < count; ++i) {
    // A ray fills half of its step: 16 rays start 22.5 degrees apart and are 11.25 degrees wide,
    // leaving equal gaps.
    const double a = i * 2 * M_PI / count;
    cairo_move_to(c.cr(), cx, cx);
    cairo_arc(c.cr(), cx, cx, cx, a, a + M_PI / count);
    cairo_close_path(c.cr());
  }
  // The fade reaches zero alpha at the radius where the wedges end, so the rays have no visible
  // outer edge.
  cairo_set_source(c.cr(), fade);
  c.fill();
  cairo_pattern_destroy(fade);
}

void label(Canvas& c, const char* text, const Rgb& face) {
  // A corner radius of half the height gives fully round ends.
  c.glossyRoundedRect(0, 0, c.width(), c.height(), c.height() / 2, face, palette::kWhite);
  c.text(text, c.width() / 2.0, c.height() / 2.0, c.height() * 0.5, palette::kWhite, face, 0);
}

// A padlock on a small grey disc in the lower right corner, clear of the stage number.
void lockBadge(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() * 0.76, cy = c.height() * 0.74, r = c.width() * 0.16;
  c.circle(cx, cy, r);
  c.fillAndOutline(palette::kGreyDark, palette::kWhite);
  cairo_new_sub_path(cr);
  // Y grows downwards, so the arc from pi to 2 pi is the upper half. Its ends lie just below the
  // top of the body drawn next, which leaves no gap.
  cairo_arc(cr, cx, cy - r * 0.12, r * 0.32, M_PI, 2 * M_PI);
  c.setColor(palette::kWhite);
  c.stroke(line::kOutline);
  c.roundedRect(cx - r * 0.5, cy - r * 0.15, r, r * 0.72, 4);
  c.fill();
}

void stageButton(Canvas& c, const Rgb& face, bool locked, bool cleared) {
  // The shadow has the size of the face but sits 6 px lower; on a 160 px picture the face ends at
  // 152 and the shadow at 158.
  c.roundedRect(4, 10, c.width() - 8, c.height() - 12, 28);
  c.setColor(palette::kShadow, 0.25);
  c.fill();
  // A locked button is grey whatever face was passed.
  c.glossyRoundedRect(4, 4, c.width() - 8, c.height() - 12, 28, locked ? palette::kGrey : face,
                      locked ? palette::kGreyDark : palette::kWhite);
  if (locked) lockBadge(c);
  if (cleared) {
    c.star(c.width() * 0.78, c.height() * 0.22, 24, 11, 5);
    c.fillAndOutline(palette::kLemon, palette::kOrangeDark, line::kDetail);
  }
}

// A pointing hand: the index finger up (its tip at the top middle), the fist and thumb below.
void hand(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), o = line::kOutline;
  // Finger, fist, patch and thumb overlap in this order. The white patch wipes the fist's top edge
  // where it crosses the finger, and is half an outline narrower on each side so that the finger's
  // own sides survive.
  c.roundedRect(w * 0.40, o, w * 0.2, h * 0.6, w * 0.1);
  c.fillAndOutline(palette::kWhite, palette::kInk);
  c.roundedRect(w * 0.18, h * 0.42, w * 0.66, h * 0.52, w * 0.2);
  c.fillAndOutline(palette::kWhite, palette::kInk);
  // The finger again over the fist's edge, then the knuckles of the folded fingers.
  c.roundedRect(w * 0.40 + o / 2, h * 0.3, w * 0.2 - o, h * 0.2, 4);
  c.setColor(palette::kWhite);
  c.fill();
  for (double x : {0.62, 0.73}) {
    cairo_move_to(cr, w * x, h * 0.46);
    cairo_line_to(cr, w * x, h * 0.6);
  }
  c.setColor(palette::kInk);
  c.stroke(line::kDetail);
  // The thumb across the front of the fist.
  c.roundedRect(w * 0.08, h * 0.52, w * 0.4, h * 0.16, h * 0.08);
  c.fillAndOutline(palette::kWhite, palette::kInk);
}

void arrow(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_move_to(cr, w * 0.35, h * 0.05);
  cairo_line_to(cr, w * 0.65, h * 0.05);
  cairo_line_to(cr, w * 0.65, h * 0.5);
  cairo_line_to(cr, w * 0.9, h * 0.5);
  cairo_line_to(cr, w * 0.5, h * 0.95);
  cairo_line_to(cr, w * 0.1, h * 0.5);
  cairo_line_to(cr, w * 0.35, h * 0.5);
  cairo_close_path(cr);
  c.fillAndOutline(palette::kRed, palette::kWhite);
}

void dialog(Canvas& c) {
  c.roundedRect(4, 4, c.width() - 8, c.height() - 34, 30);
  // The tail starts 1 px inside the box: at a height of 240 the box ends at 210 and the tail
  // begins at 209. It stays open at the top, which a fill closes by itself.
  cairo_move_to(c.cr(), c.width() * 0.2, c.height() - 31);
  cairo_line_to(c.cr(), c.width() * 0.26, c.height() - 4);
  cairo_line_to(c.cr(), c.width() * 0.32, c.height() - 31);
  c.fillAndOutline(palette::kWhite, palette::kSkyDark);
}

}  // namespace

void addScenePictures(PictureList& out) {
  const std::string bg = "game_res/material/bg/";
  out.push_back({bg + "bg_title.jpg", 960, 1704, [](Canvas& c) { background(c, palette::kSky); }});
  out.push_back({bg + "bg_stage_select.jpg", 960, 1704, [](Canvas& c) { background(c, palette::kGreen); }});
  out.push_back({bg + "bg_menu.jpg", 960, 1704, [](Canvas& c) { background(c, palette::kPurple); }});
  for (int area = 1; area <= kAreas; ++area) {
    // The area is captured by value because the drawing function is stored in the list and
    // outlives the loop variable.
    out.push_back({bg + "bg_area_" + std::to_string(area) + ".jpg", 960, 1704,
                   [area](Canvas& c) { background(c, areaColor(area)); }});
    const std::string stage = "game_res/ui/stage_" + std::to_string(area);
    out.push_back(
        {stage + "_open.png", 160, 160, [area](Canvas& c) { stageButton(c, areaColor(area), false, false); }});
    out.push_back(
        {stage + "_cleared.png", 160, 160, [area](Canvas& c) { stageButton(c, areaColor(area), false, true); }});
  }
  out.push_back(
      {"game_res/ui/stage_locked.png", 160, 160, [](Canvas& c) { stageButton(c, palette::kGrey, true, false); }});
  out.push_back({"game_res/material/title/title_logo.png", 720, 300, titleLogo});
  out.push_back({"game_res/ui/popup_light.png", 512, 512, [](Canvas& c) { rays(c, palette::kLemon, 16); }});
  out.push_back({"game_res/ui/light_rare.png", 512, 512, [](Canvas& c) { rays(c, palette::kPink, 24); }});
  out.push_back({"game_res/ui/img_new.png", 112, 52, [](Canvas& c) { label(c, "NEW", palette::kRed); }});
  out.push_back({"game_res/ui/img_rare.png", 140, 52, [](Canvas& c) { label(c, "RARE", palette::kPurple); }});
  out.push_back({"game_res/ui/banner_bg.png", 960, 150, [](Canvas& c) {
                   c.setColor(palette::kNight, 0.85);
                   cairo_paint(c.cr());
                 }});
  out.push_back({"game_res/ui/header.png", 960, 160, [](Canvas& c) {
                   // The top and sides lie outside the canvas, so only the lower edge shows: at
                   // 960 x 160 the shape runs from -40 to 1000 across and from -60 to 150 down.
                   c.roundedRect(-40, -60, c.width() + 80, c.height() + 50, 60);
                   c.fillAndOutline(palette::kOrange, palette::kWhite);
                 }});
  out.push_back({"game_res/ui/tutorial_hand.png", 128, 160, hand});
  out.push_back({"game_res/ui/tutorial_arrow.png", 96, 128, arrow});
  out.push_back({"game_res/ui/tutorial_dialog.png", 640, 240, dialog});
  out.push_back({"game_res/editbox.png", 600, 90, [](Canvas& c) {
                   c.roundedRect(3, 3, c.width() - 6, c.height() - 6, 20);
                   c.fillAndOutline(palette::kWhite, palette::kSkyDark);
                 }});
}

}  // namespace art
