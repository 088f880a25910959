// Pictures of the success, failure and coin popups.
#include "Picture.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

// Built during static initialisation, so addResultPictures must not be called from another file's
// static initialiser.
const std::string kDir = "game_res/ui/result/";

// A banner with notched tails behind both ends.
void ribbon(Canvas& c, const Rgb& face, const Rgb& tail) {
  cairo_t* cr = c.cr();
  // At a height of 160 the band is about 99 tall and starts near 30. The tails hang 24 lower and
  // end near 154, still inside the picture.
  const double w = c.width(), h = c.height(), band = h * 0.62, top = (h - band) / 2;
  for (int side = 0; side < 2; ++side) {
    // The right tail mirrors the left. Each runs from 4 to 110 points in from its edge while the
    // band starts at 60, so the inner 50 points stay hidden behind it.
    const double x0 = side ? w - 4 : 4, x1 = side ? w - 110 : 110;
    cairo_move_to(cr, x0, top + 24);
    cairo_line_to(cr, x1, top + 24);
    cairo_line_to(cr, x1, top + band + 24);
    cairo_line_to(cr, x0, top + band + 24);
    // The notch: the outer edge is pulled 40 points inward at half height.
    cairo_line_to(cr, side ? w - 44 : 44, top + band / 2 + 24);
    cairo_close_path(cr);
    c.setColor(tail);
    c.fill();
  }
  // Painted after the tails to cover their inner ends, with their colour as its rim.
  c.glossyRoundedRect(60, top, w - 120, band, 16, face, tail);
}

void frame(Canvas& c) {
  c.roundedRect(4, 4, c.width() - 8, c.height() - 8, 56);
  c.setColor(palette::kWhite);
  c.fill();
  // Soft rings stay visible once the frame is tinted with the area's colour.
  for (int i = 0; i < 5; ++i) {
    // Radii go from 60 to 268 in steps of 52. Strokes are 18 wide, which leaves 34 points of white
    // between rings.
    c.circle(c.width() / 2.0, c.height() * 0.62, 60 + i * 52);
    c.setColor(palette::kGrey, 0.12);
    c.stroke(line::kOutline * 3);
  }
}

// The slot's outer edge; the gold coin that lands on it is exactly as large.
constexpr double kCoinInset = 8;

void coinGold(Canvas& c) {
  const double r = c.width() / 2.0;
  c.glow(r, r, r, palette::kCream, 0.8);
  // On 128 points the disc's radius is 64 - 8 + 1 = 57, while the glow fades out at 64 and so
  // shows around it.
  c.glossyCircle(r, r, r - kCoinInset + 1, palette::kLemon, palette::kOrangeDark);
  c.star(r, r, r * 0.42, r * 0.18, 5);
  c.setColor(palette::kOrange);
  c.fill();
}

// The shadow is the same shape moved 8 points down. At a height of 150 the face spans 4 to 138 and
// the shadow 12 to 146.
void block(Canvas& c, const Rgb& face, const Rgb& rim) {
  const double h = c.height() - 12;
  c.roundedRect(4, 12, c.width() - 8, h - 4, 40);
  c.setColor(palette::kShadow, 0.28);
  c.fill();
  c.glossyRoundedRect(4, 4, c.width() - 8, h - 4, 40, face, rim);
}

void shareBand(Canvas& c) {
  const double h = c.height();
  // A radius of half the band's height turns both ends into half circles: 32 for a 64 point band.
  c.roundedRect(4, 4, c.width() - 8, h - 8, (h - 8) / 2);
  c.fillAndOutline(palette::kCream, palette::kOrange);
}

void badge(Canvas& c) {
  const double r = c.width() / 2.0;
  c.glossyCircle(r, r, r - 3, palette::kRed, palette::kWhite);
}

}  // namespace

void addResultPictures(PictureList& out) {
  out.push_back({kDir + "panel.png", 800, 900, [](Canvas& c) { c.card(palette::kWhite, palette::kOrange, 56); }});
  out.push_back(
      {kDir + "panel_failed.png", 800, 900, [](Canvas& c) { c.card(palette::kWhite, palette::kSkyDark, 56); }});
  out.push_back({kDir + "coin_panel.png", 680, 460, [](Canvas& c) { c.card(palette::kCream, palette::kOrange, 48); }});
  out.push_back(
      {kDir + "ribbon_clear.png", 680, 160, [](Canvas& c) { ribbon(c, palette::kOrange, palette::kOrangeDark); }});
  out.push_back(
      {kDir + "ribbon_failed.png", 680, 160, [](Canvas& c) { ribbon(c, palette::kSkyDark, palette::kNight); }});
  out.push_back({kDir + "illust_frame.png", 500, 500, frame});
  // Slot and gold coin must keep the same picture size, since both measure kCoinInset from the
  // edge.
  out.push_back({kDir + "coin_slot.png", 128, 128, [](Canvas& c) { c.coinSlot(kCoinInset, line::kOutline, 12); }});
  out.push_back({kDir + "coin_gold.png", 128, 128, coinGold});
  out.push_back({kDir + "button_twitter.png", 112, 112, [](Canvas& c) { c.birdButton(); }});
  out.push_back({kDir + "block_movie.png", 400, 150, [](Canvas& c) { block(c, palette::kPink, palette::kWhite); }});
  out.push_back({kDir + "block_gacha.png", 400, 150, [](Canvas& c) { block(c, palette::kPurple, palette::kWhite); }});
  // Same size and rim as the two blocks above, so exchanging them changes only the face colour.
  out.push_back({kDir + "block_disabled.png", 400, 150, [](Canvas& c) { block(c, palette::kGrey, palette::kWhite); }});
  out.push_back({kDir + "share_band.png", 560, 72, shareBand});
  out.push_back({kDir + "badge.png", 96, 96, badge});
}

}  // namespace art
