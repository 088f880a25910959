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
    // A flat shape with a darker rim and a soft highlight band across its top half.
    void glossyRoundedRect(double x, double y, double w, double h, double radius, const Rgb& face,
                           const Rgb& rim, double rimWidth);
    void glossyCircle(double cx, double cy, double r, const Rgb& face, const Rgb& rim);
    // A disc fading from colour at the centre to transparent at radius r.
    void glow(double cx, double cy, double r, const Rgb& color, double alpha);
    void eyes(double cx, double cy, double spacing, double size);

    // Writes the picture, creating its folders; false when it cannot be written.
    bool save(const std::string& path) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace art
