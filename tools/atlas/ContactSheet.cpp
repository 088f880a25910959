/*
 * Lays labelled cells out on a grid and draws them with cairo into one PNG. The cell with the most
 * pictures sets the width for the whole grid and the number of cells sets the rows, so cells are
 * added before write is called. SheetDrawing opens the surface, places each picture and saves the
 * file.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>

#include "SheetDrawing.h"

namespace {
constexpr int kGap = 12;
constexpr int kLabelHeight = 30;

}  // namespace

// A column count below 1 becomes 1, because write divides by it.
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
  // With thumbnails 100 wide and at most 2 pictures in a cell, this is 2 * (100 + 6) = 212.
  const int cellWidth = static_cast<int>(widest) * (thumbnailWidth_ + kGap / 2);
  const int cellHeight = kLabelHeight + thumbnailHeight;
  // Rounds up so that a part-filled last row gets its space: 9 cells at 4 per row give (9 + 3) / 4
  // = 3.
  const int rows = static_cast<int>((cells_.size() + cellsPerRow_ - 1) / cellsPerRow_);
  const int width = kGap + cellsPerRow_ * (cellWidth + kGap);
  const int height = kGap + rows * (cellHeight + kGap);

  cairo_surface_t* sheet = nullptr;
  cairo_t* cr = SheetDrawing::begin(width, height, &sheet);
  for (size_t i = 0; i < cells_.size(); ++i) {
    const double x = kGap + static_cast<double>(i % cellsPerRow_) * (cellWidth + kGap);
    const double y = kGap + static_cast<double>(i / cellsPerRow_) * (cellHeight + kGap);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_move_to(cr, x + 2, y + kLabelHeight - 9);
    cairo_show_text(cr, cells_[i].label.c_str());
    for (size_t p = 0; p < cells_[i].pictures.size(); ++p) {
      SheetDrawing::framedPicture(cr, cells_[i].pictures[p], x + p * (thumbnailWidth_ + kGap / 2), y + kLabelHeight,
                                  thumbnailWidth_, thumbnailHeight, band_.top, band_.bottom);
    }
  }
  return SheetDrawing::writePng(sheet, cr, path, error);
}
