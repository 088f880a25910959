#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <cmath>
#include <filesystem>

namespace art {

Rgb areaColor(int area) {
    static const Rgb kAreas[] = {palette::kGreen, palette::kSky, palette::kOrange,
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
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::setColor(const Rgb& c, double alpha) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }

void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
    const double r = std::min(radius, std::min(w, h) / 2.0);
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

void Canvas::stroke(double width) {
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Canvas::glossyRoundedRect(double x, double y, double w, double h, double radius, const Rgb& face,
                               const Rgb& rim, double rimWidth) {
    const double half = rimWidth / 2.0;
    roundedRect(x + half, y + half, w - rimWidth, h - rimWidth, radius);
    setColor(face);
    fillPreserve();
    setColor(rim);
    stroke(rimWidth);
    const double inset = rimWidth * 1.6;
    roundedRect(x + inset, y + inset, w - 2 * inset, (h - 2 * inset) * 0.45, radius * 0.7);
    setColor(palette::kWhite, 0.28);
    fill();
}

void Canvas::glossyCircle(double cx, double cy, double r, const Rgb& face, const Rgb& rim) {
    const double rimWidth = std::max(1.5, r * 0.1);
    circle(cx, cy, r - rimWidth / 2);
    setColor(face);
    fillPreserve();
    setColor(rim);
    stroke(rimWidth);
    circle(cx - r * 0.3, cy - r * 0.35, r * 0.28);
    setColor(palette::kWhite, 0.45);
    fill();
}

void Canvas::glow(double cx, double cy, double r, const Rgb& color, double alpha) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(pattern, 0, color.r, color.g, color.b, alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr_, pattern);
    circle(cx, cy, r);
    fill();
    cairo_pattern_destroy(pattern);
}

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

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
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
    cairo_surface_flush(flat);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(flat), width, height, 32, cairo_image_surface_get_stride(flat),
        SDL_PIXELFORMAT_RGB888);
    const bool ok = surface && IMG_SaveJPG(surface, path.c_str(), 92) == 0;
    SDL_FreeSurface(surface);
    cairo_surface_destroy(flat);
    return ok;
}

}  // namespace

bool Canvas::save(const std::string& path) const {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    cairo_surface_flush(surface_);
    if (endsWith(path, ".jpg")) return saveJpeg(surface_, width_, height_, path);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace art
