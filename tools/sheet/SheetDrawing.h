#pragma once
#include <cairo.h>

#include <string>

// The pieces the contact-sheet tools (the stage atlas, the screen sheet) draw alike.
class SheetDrawing {
 public:
  // A new sheet of width × height on the paper colour, with the labels' font chosen; the sheet
  // goes to *sheet, the drawing context is returned (both end in writePng).
  static cairo_t* begin(int width, int height, cairo_surface_t** sheet);
  // The PNG at `path` scaled into the box at (x, y), w × h, cut to the band from `bandTop` to
  // `bandBottom` (fractions of its height from the top), in a thin frame; a grey box when the
  // picture cannot be read (false then).
  static bool framedPicture(cairo_t* cr, const std::string& path, double x, double y, double w, double h,
                            double bandTop = 0, double bandBottom = 1);
  // Ends drawing on `cr` and writes `sheet` to `path`, releasing both; false with `error` set when
  // the file could not be written.
  static bool writePng(cairo_surface_t* sheet, cairo_t* cr, const std::string& path, std::string& error);
};
