/*
 * Lays labelled screenshots out in a grid and writes them as one PNG. write first derives the cell
 * size from the fullest cell and the thumbnail size, then creates a surface to fit, and calls
 * drawThumbnail for each picture to scale its band into a frame. An unreadable picture becomes a
 * grey frame and does not fail the sheet; having no cells or failing to save does.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>

namespace {
constexpr int kGap = 12;
constexpr int kLabelHeight = 30;

// Draws the picture's band scaled into the frame at (x, y); false when it cannot be read.
bool drawThumbnail(cairo_t* cr, const std::string& path, ContactSheet::Band band, double x, double y, double w,
                   double h) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  const bool ok = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    const double pw = cairo_image_surface_get_width(picture);
    const double ph = cairo_image_surface_get_height(picture);
    const double bandTop = band.top * ph;
    // The minimum of one pixel keeps the scale below from dividing by zero when the band is empty.
    const double bandHeight = std::max(1.0, (band.bottom - band.top) * ph);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / pw, h / bandHeight);
    // The offset is in the picture's own pixels because the scale is already set. For a picture
    // 1000 high and a band from 0.2 to 0.7, it moves up by 200 and the next 500 rows fill the
    // frame; the clip hides the rest.
    cairo_set_source_surface(cr, picture, 0, -bandTop);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // Cairo returns an error surface, not null, when loading fails, so it is released on both paths.
  cairo_surface_destroy(picture);
  if (!ok) {
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
  cairo_set_line_width(cr, 1);
  // The half-pixel inset puts the one-pixel line on whole pixels and keeps it sharp.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
  return ok;
}
}  // namespace

// The lower limits matter in write, which divides by cellsPerRow_ and sizes the surface from the
// thumbnail width.
ContactSheet::ContactSheet(int thumbnailWidth, int cellsPerRow, Band band)
    : thumbnailWidth_(std::max(16, thumbnailWidth)), cellsPerRow_(std::max(1, cellsPerRow)), band_(band) {}

bool ContactSheet::write(const std::string& path, std::string& error) const {
  if (cells_.empty()) {
    error = "no pictures to put on the sheet";
    return false;
  }
  size_t widest = 1;
  for (const Cell& cell : cells_) widest = std::max(widest, cell.pictures.size());
  const int thumbnailHeight = static_cast<int>(thumbnailWidth_ * band_.aspect);
  // Each picture carries half a gap to its right: two of 180 make a cell of 372. Four such cells
  // in a row give a sheet 12 + 4 * 384 = 1548 wide.
  const int cellWidth = static_cast<int>(widest) * (thumbnailWidth_ + kGap / 2);
  const int cellHeight = kLabelHeight + thumbnailHeight;
  // Rounds up, so nine cells at four per row take three rows.
  const int rows = static_cast<int>((cells_.size() + cellsPerRow_ - 1) / cellsPerRow_);
  const int width = kGap + cellsPerRow_ * (cellWidth + kGap);
  const int height = kGap + rows * (cellHeight + kGap);

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.96, 0.95, 0.92);
  cairo_paint(cr);
  cairo_select_font_face(cr, "IPAexGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 17);
  for (size_t i = 0; i < cells_.size(); ++i) {
    const double x = kGap + static_cast<double>(i % cellsPerRow_) * (cellWidth + kGap);
    const double y = kGap + static_cast<double>(i / cellsPerRow_) * (cellHeight + kGap);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_move_to(cr, x + 2, y + kLabelHeight - 9);
    cairo_show_text(cr, cells_[i].label.c_str());
    for (size_t p = 0; p < cells_[i].pictures.size(); ++p) {
      drawThumbnail(cr, cells_[i].pictures[p], band_, x + p * (thumbnailWidth_ + kGap / 2), y + kLabelHeight,
                    thumbnailWidth_, thumbnailHeight);
    }
  }
  cairo_destroy(cr);
  // Cairo objects carry their errors along, so a sheet that could not be created or drawn on is
  // also reported by this status.
  const cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}
