#pragma once

#include "Palette.h"

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace art {

// One anti-aliased ARGB picture with the few shapes every drawing is made of.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void setColor(const Rgb& c, double alpha = 1.0);
  void roundedRect(double x, double y, double w, double h, double radius);
  void circle(double cx, double cy, double r);
  void star(double cx, double cy, double outer, double inner, int points);
  void fill();
  void fillPreserve();
  void stroke(double width);
  // Fills the current path with face and strokes it with rim, kOutline wide.
  void fillAndOutline(const Rgb& face, const Rgb& rim, double width = line::kOutline);
  // A flat shape with a rim and a soft highlight band across its top half.
  void glossyRoundedRect(double x, double y, double w, double h, double radius, const Rgb& face, const Rgb& rim,
                         double rimWidth = line::kOutline);
  // A disc with a rim and a curved shine inside its upper left edge.
  void glossyCircle(double cx, double cy, double r, const Rgb& face, const Rgb& rim, double rimWidth = line::kOutline);
  // A disc fading from colour at the centre to transparent at radius r.
  void glow(double cx, double cy, double r, const Rgb& color, double alpha);
  void eyes(double cx, double cy, double spacing, double size);

  // The pieces the screens share, each filling the whole picture.
  // A flat card: a soft drop shadow under a face with a rim.
  void card(const Rgb& face, const Rgb& rim, double radius);
  // A glossy pill button on a drop shadow; the pressed look sits lower and takes the rim colour.
  void pillButton(const Rgb& face, const Rgb& rim, bool pressed);
  // A flat pill plate (labels, badges, bands), optionally see-through.
  void plate(const Rgb& face, const Rgb& rim, double alpha = 1.0);
  // A round button: a glossy disc of the face colour with a white rim.
  void roundButton(const Rgb& face);
  // An empty coin place: a pale disc in a dashed grey ring whose outer edge is `inset` inside.
  void coinSlot(double inset, double ringWidth, double dash);
  // The tweet button: a round sky button with a small white bird.
  void birdButton();

  // Text centred on (cx, cy) in the game's Japanese font; an outline first when outlineWidth > 0.
  void text(const char* text, double cx, double cy, double size, const Rgb& face, const Rgb& outline,
            double outlineWidth);

  // Writes the picture, creating its folders; false when it cannot be written.
  bool save(const std::string& path) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace art
