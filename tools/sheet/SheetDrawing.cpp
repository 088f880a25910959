/*
 * Draws picture sheets with cairo. The image and its context are made together, lent back for each
 * picture drawn, and released together once the file is written. No state is kept here between
 * calls, so the caller carries both pointers.
 */
#include "SheetDrawing.h"

#include <algorithm>

cairo_t* SheetDrawing::begin(int width, int height, cairo_surface_t** sheet) {
  *sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(*sheet);
  cairo_set_source_rgb(cr, 0.96, 0.95, 0.92);
  cairo_paint(cr);
  cairo_select_font_face(cr, "IPAexGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 17);
  return cr;
}

bool SheetDrawing::framedPicture(cairo_t* cr, const std::string& path, double x, double y, double w, double h,
                                 double bandTop, double bandBottom) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  const bool ok = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    const double pw = cairo_image_surface_get_width(picture);
    const double ph = cairo_image_surface_get_height(picture);
    // Band height in picture pixels: 0.25 to 0.75 of an 800-pixel picture gives 400. The floor of
    // 1 keeps the division below from meeting zero.
    const double bandHeight = std::max(1.0, (bandBottom - bandTop) * ph);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / pw, h / bandHeight);
    // The offset is in picture pixels, as the scale is already in force. It lifts row bandTop * ph
    // to the box's top edge, and the clip hides the rest.
    cairo_set_source_surface(cr, picture, 0, -bandTop * ph);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
  } else {
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
  }
  cairo_surface_destroy(picture);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
  cairo_set_line_width(cr, 1);
  // The half-pixel inset lets a 1-wide line fill whole pixels.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
  return ok;
}

bool SheetDrawing::writePng(cairo_surface_t* sheet, cairo_t* cr, const std::string& path, std::string& error) {
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}
