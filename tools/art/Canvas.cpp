/*
 * Draws the game's pictures on a Cairo image surface and writes them out as PNG or JPEG. The shape
 * methods only add to the context's current path; `fill` and `stroke` paint that path and use it
 * up, while `fillPreserve` keeps it for an outline. The larger pieces, such as cards, buttons and
 * plates, are built from these steps in back-to-front order. Colour, line style and dashes stay
 * set in the shared context until changed. Coordinates are in pixels from the top left, with y
 * growing downwards.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace art {

// Areas count from 1 and the six colours repeat: area 7 gives index 0 again. The second modulo is
// for numbers below 1, since C++ keeps the sign: area 0 gives -1, then (-1 + 6) % 6 = 5, the last
// colour.
Rgb areaColor(int area) {
  static const Rgb kAreas[] = {palette::kGreen,  palette::kSky,  palette::kOrange,
                               palette::kPurple, palette::kPink, palette::kLemon};
  const int count = static_cast<int>(sizeof(kAreas) / sizeof(kAreas[0]));
  const int index = ((area - 1) % count + count) % count;
  return kAreas[index];
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // The context is made from the surface, so the class has to declare `surface_` before `cr_`:
  // members are initialised in declaration order.
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::setColor(const Rgb& c, double alpha) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }

// The radius is limited to half the shorter side, so a 100x40 box asked for 30 gets 20 and has
// round ends. The arcs run clockwise from the top right, and Cairo joins them with the straight
// sides.
void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
  const double r = std::min(radius, std::min(w, h) / 2.0);
  // Without a new sub-path, Cairo would draw a line from the current point to the start of the
  // first arc.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
}

void Canvas::circle(double cx, double cy, double r) {
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr_);
}

// Corners alternate between the two radii, starting with an outer one straight up. Five points
// give ten corners, 36 degrees apart.
void Canvas::star(double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr_);
  for (int i = 0; i < points * 2; ++i) {
    const double a = -M_PI / 2 + i * M_PI / points;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr_);
}

void Canvas::fill() { cairo_fill(cr_); }
void Canvas::fillPreserve() { cairo_fill_preserve(cr_); }

// Sets the line style on every call, because the settings outlive the stroke in the context.
void Canvas::stroke(double width) {
  cairo_set_line_width(cr_, width);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr_);
}

// Needs a path already built and leaves none. The outline is centred on the path and painted last,
// so its inner half covers the edge of the face.
void Canvas::fillAndOutline(const Rgb& face, const Rgb& rim, double width) {
  setColor(face);
  fillPreserve();
  setColor(rim);
  stroke(width);
}

void Canvas::glossyRoundedRect(double x, double y, double w, double h, double radius, const Rgb& face, const Rgb& rim,
                               double rimWidth) {
  // Half of the rim falls outside the path, so the path is drawn in by that half. For a width of
  // 100 and a rim of 10 the path is 90 wide and the painted shape exactly 100.
  const double half = rimWidth / 2.0;
  roundedRect(x + half, y + half, w - rimWidth, h - rimWidth, radius);
  fillAndOutline(face, rim, rimWidth);
  const double inset = rimWidth * 1.6;
  // The shine covers the top 45% of the inner height and starts 0.6 of a rim width inside the rim.
  roundedRect(x + inset, y + inset, w - 2 * inset, (h - 2 * inset) * 0.45, radius * 0.7);
  setColor(palette::kWhite, 0.28);
  fill();
}

void Canvas::glossyCircle(double cx, double cy, double r, const Rgb& face, const Rgb& rim, double rimWidth) {
  circle(cx, cy, r - rimWidth / 2);
  fillAndOutline(face, rim, rimWidth);
  // The shine follows the rim, so it never lies over what is drawn in the middle.
  const double shine = std::max(1.5, r * 0.11);
  cairo_new_sub_path(cr_);
  // With y downwards, these angles run from just above the left side to just before the top. For r
  // = 50 the shine is 5.5 wide, and its outer edge stays 0.7 of that width clear of the rim.
  cairo_arc(cr_, cx, cy, r - rimWidth - shine * 1.2, M_PI * 1.08, M_PI * 1.42);
  setColor(palette::kWhite, 0.6);
  stroke(shine);
}

// Fades from `alpha` in the centre to nothing at `r`, keeping the same colour. The gradient
// remains the context's source afterwards, so the next drawing has to set its own colour.
void Canvas::glow(double cx, double cy, double r, const Rgb& color, double alpha) {
  cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(pattern, 0, color.r, color.g, color.b, alpha);
  cairo_pattern_add_color_stop_rgba(pattern, 1, color.r, color.g, color.b, 0);
  cairo_set_source(cr_, pattern);
  circle(cx, cy, r);
  fill();
  // The context holds its own reference to the pattern, so this gives up only the one taken here.
  cairo_pattern_destroy(pattern);
}

// `spacing` is the distance between the eye centres and `size` the radius of the white. Both
// pupils are shifted right and down by the same amount, so the eyes look the same way.
void Canvas::eyes(double cx, double cy, double spacing, double size) {
  for (double side : {-1.0, 1.0}) {
    circle(cx + side * spacing / 2, cy, size);
    setColor(palette::kWhite);
    fill();
    circle(cx + side * spacing / 2 + size * 0.2, cy + size * 0.1, size * 0.55);
    setColor(palette::kInk);
    fill();
  }
}

void Canvas::card(const Rgb& face, const Rgb& rim, double radius) {
  const double half = line::kOutline / 2, w = width_, h = height_;
  // On a picture 114 high the shadow covers 12..112 and the card 4..104, which leaves an 8 pixel
  // strip of shadow below.
  roundedRect(4, 12, w - 8, h - 14, radius);
  setColor(palette::kShadow, 0.25);
  fill();
  roundedRect(4 + half, 4 + half, w - 8 - line::kOutline, h - 14 - line::kOutline, radius);
  fillAndOutline(face, rim);
}

// On a picture 64 high the body is 50 high: it lies at 4..54 over a shadow at 10..60. Pressed, it
// sinks by 3.6 and takes the rim colour, while the shadow stays where it is.
void Canvas::pillButton(const Rgb& face, const Rgb& rim, bool pressed) {
  const double drop = 6, h = height_ - 8 - drop;
  roundedRect(4, 4 + drop, width_ - 8, h, h / 2);
  setColor(palette::kShadow, 0.25);
  fill();
  glossyRoundedRect(4, pressed ? 4 + drop * 0.6 : 4, width_ - 8, h, h / 2, pressed ? rim : face, rim);
}

void Canvas::plate(const Rgb& face, const Rgb& rim, double alpha) {
  const double inset = 2 + line::kOutline / 2, h = height_ - 2 * inset;
  roundedRect(inset, inset, width_ - 2 * inset, h, h / 2);
  // `fillAndOutline` takes no alpha, so its steps are spelled out here with the alpha given to
  // both colours.
  setColor(face, alpha);
  fillPreserve();
  setColor(rim, alpha);
  stroke(line::kOutline);
}

void Canvas::roundButton(const Rgb& face) {
  // The shorter side sets the radius, so on a picture that is not square the button sits at the
  // top left. At 100x100 the shadow spans 7..99 vertically and the button 3..95.
  const double r = std::min(width_, height_) / 2.0;
  circle(r, r + 3, r - 4);
  setColor(palette::kShadow, 0.25);
  fill();
  glossyCircle(r, r - 1, r - 4, face, palette::kWhite);
}

void Canvas::coinSlot(double inset, double ringWidth, double dash) {
  const double r = std::min(width_, height_) / 2.0;
  circle(r, r, r - inset - ringWidth / 2);
  setColor(palette::kGrey, 0.4);
  fillPreserve();
  // Round caps lengthen each dash by the ring width and shorten each gap as much: with a dash of
  // 20 and a ring of 6, 26 are painted and 9 of the 15 stay open.
  const double dashes[] = {dash, dash * 0.75};
  cairo_set_dash(cr_, dashes, 2, 0);
  setColor(palette::kGreyDark);
  stroke(ringWidth);
  // Dashes stay in the context, so without this reset every later outline would be dashed too.
  cairo_set_dash(cr_, nullptr, 0, 0);
}

void Canvas::birdButton() {
  roundButton(palette::kSky);
  const double r = std::min(width_, height_) / 2.0, cx = r - r * 0.06, cy = r + r * 0.02;
  // Tail, body and head in one white shape, then the wing, the beak and the eye.
  cairo_new_path(cr_);
  cairo_move_to(cr_, cx - r * 0.56, cy - r * 0.1);
  cairo_line_to(cr_, cx - r * 0.3, cy + r * 0.02);
  cairo_line_to(cr_, cx - r * 0.5, cy + r * 0.22);
  cairo_close_path(cr_);
  // The scaling turns a circle into a body 0.39 r by 0.3 r in half-width and half-height. Points
  // are transformed as they are added, so restoring afterwards leaves the ellipse as it is and
  // keeps later shapes and line widths unscaled.
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy + r * 0.08);
  cairo_scale(cr_, 1.3, 1.0);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, r * 0.3, 0, 2 * M_PI);
  cairo_restore(cr_);
  circle(cx + r * 0.28, cy - r * 0.2, r * 0.2);
  setColor(palette::kWhite);
  // Tail, body and head all run clockwise, so under Cairo's default winding rule their overlaps
  // stay filled. Reversing one of them would open holes.
  fill();
  cairo_move_to(cr_, cx - r * 0.18, cy);
  cairo_curve_to(cr_, cx - r * 0.05, cy + r * 0.22, cx + r * 0.2, cy + r * 0.12, cx + r * 0.22, cy + r * 0.02);
  setColor(palette::kSkyDark);
  stroke(line::kDetail);
  cairo_move_to(cr_, cx + r * 0.44, cy - r * 0.28);
  cairo_line_to(cr_, cx + r * 0.66, cy - r * 0.18);
  cairo_line_to(cr_, cx + r * 0.44, cy - r * 0.1);
  cairo_close_path(cr_);
  setColor(palette::kLemon);
  fill();
  circle(cx + r * 0.32, cy - r * 0.24, r * 0.06);
  setColor(palette::kInk);
  fill();
}

void Canvas::text(const char* text, double cx, double cy, double size, const Rgb& face, const Rgb& outline,
                  double outlineWidth) {
  cairo_select_font_face(cr_, "IPAexGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, text, &e);
  cairo_new_path(cr_);
  // Centres the visible ink rather than the advance box. With a height of 20 and a y bearing of
  // -20, a centre of 50 puts the baseline at 60 and the ink at 40..60.
  cairo_move_to(cr_, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr_, text);
  if (outlineWidth > 0) {
    setColor(outline);
    cairo_set_line_width(cr_, outlineWidth);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    // The face is filled over the outline's inner half, so a width of 6 shows as 3 around the
    // letters.
    cairo_stroke_preserve(cr_);
  }
  setColor(face);
  fill();
}

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
  // The length is compared first, because the unsigned subtraction would wrap for a text shorter
  // than the suffix.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// JPEG has no alpha: the picture is laid on white first, then encoded through SDL2_image.
bool saveJpeg(cairo_surface_t* source, int width, int height, const std::string& path) {
  cairo_surface_t* flat = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(flat);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo must finish its pending drawing before the pixels are read directly.
  cairo_surface_flush(flat);
  // This surface borrows the pixels of `flat` without copying them, so `flat` may be destroyed
  // only after it. Cairo's RGB24 also takes 32 bits a pixel with the top byte unused, which is the
  // layout named here.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(flat), width, height, 32,
                                         cairo_image_surface_get_stride(flat), SDL_PIXELFORMAT_RGB888);
  const bool ok = surface && IMG_SaveJPG(surface, path.c_str(), 92) == 0;
  SDL_FreeSurface(surface);
  cairo_surface_destroy(flat);
  return ok;
}

}  // namespace

// The ending alone picks the format: exactly ".jpg" gives a JPEG, and any other name gets a PNG,
// which keeps the transparency. A folder that cannot be created is not reported through `ec`; the
// write then fails and the result is false.
bool Canvas::save(const std::string& path) const {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  cairo_surface_flush(surface_);
  if (endsWith(path, ".jpg")) return saveJpeg(surface_, width_, height_, path);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace art
