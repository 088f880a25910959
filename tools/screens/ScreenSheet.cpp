/*
 * Lays out the contact sheet in two passes, because the canvas size must be known before drawing
 * starts. The first pass reads the pictures to find each column's width and adds up the total; the
 * second draws row labels, column labels and framed pictures at those widths. Both passes must
 * step by the same gaps, or the pictures would drift from the measured canvas.
 */
#include "ScreenSheet.h"

#include <cairo.h>

#include <algorithm>

#include "SheetDrawing.h"

namespace {
constexpr int kGap = 10;
constexpr int kLabelHeight = 28;
constexpr int kRowLabelWidth = 210;

// The picture's width at `height`, or `fallback` when it cannot be read.
double widthAt(const std::string& path, double height, double fallback) {
  // On failure cairo returns a surface in an error state, not null, so the status is tested and
  // the surface destroyed either way.
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  double width = fallback;
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
    // A 540x960 picture at height 260 comes out 146.25 wide; the max avoids dividing by zero.
    width = height * cairo_image_surface_get_width(picture) / std::max(1, cairo_image_surface_get_height(picture));
  }
  cairo_surface_destroy(picture);
  return width;
}

}  // namespace

ScreenSheet::ScreenSheet(std::vector<std::string> rowLabels, int pictureHeight)
    : rows_(std::move(rowLabels)), pictureHeight_(std::max(16, pictureHeight)) {}

bool ScreenSheet::write(const std::string& path, std::string& error) const {
  if (columns_.empty() || rows_.empty()) {
    error = "no pictures to put on the sheet";
    return false;
  }
  // Each column as wide as its widest picture at the common height.
  std::vector<double> widths;
  double total = kGap + kRowLabelWidth;
  for (const Column& column : columns_) {
    // Starts from a 9:16 portrait width, so a column without a readable picture still has room for
    // its frames.
    double widest = pictureHeight_ * 9.0 / 16;
    for (const std::string& picture : column.pictures) widest = std::max(widest, widthAt(picture, pictureHeight_, 0));
    widths.push_back(widest);
    total += widest + kGap;
  }
  const int width = static_cast<int>(total);
  // 15 rows at height 260 give 10 + 28 + 15 * 270 = 4088.
  const int height = kGap + kLabelHeight + static_cast<int>(rows_.size()) * (pictureHeight_ + kGap);
  cairo_surface_t* sheet = nullptr;
  cairo_t* cr = SheetDrawing::begin(width, height, &sheet);
  for (size_t r = 0; r < rows_.size(); ++r) {
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_move_to(cr, kGap, kGap + kLabelHeight + r * (pictureHeight_ + kGap) + pictureHeight_ / 2.0);
    cairo_show_text(cr, rows_[r].c_str());
  }
  double x = kGap + kRowLabelWidth;
  for (size_t c = 0; c < columns_.size(); ++c) {
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_move_to(cr, x + 2, kGap + kLabelHeight - 9);
    cairo_show_text(cr, columns_[c].label.c_str());
    // Stops at the shorter list: pictures beyond the last row label are not drawn.
    for (size_t r = 0; r < rows_.size() && r < columns_[c].pictures.size(); ++r) {
      const std::string& picture = columns_[c].pictures[r];
      // An unreadable picture gets the full column width here, while the measuring pass counts it
      // as 0.
      const double w = widthAt(picture, pictureHeight_, widths[c]);
      SheetDrawing::framedPicture(cr, picture, x, kGap + kLabelHeight + r * (pictureHeight_ + kGap), w, pictureHeight_);
    }
    x += widths[c] + kGap;
  }
  return SheetDrawing::writePng(sheet, cr, path, error);
}
