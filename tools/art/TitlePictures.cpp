// Pictures of loading, title, banner strip, reward/share/gacha popups, tutorial dialog and hand.
#include "Picture.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

// A ribbon with folded tails behind a rounded band, its words across the band.
void ribbon(Canvas& c, const Rgb& face, const Rgb& rim, const char* text) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const double tail = w * 0.09, bandTop = h * 0.08, bandBottom = h * 0.80;
  for (double side : {-1.0, 1.0}) {
    const double edge = side < 0 ? 0 : w, inner = side < 0 ? tail * 1.6 : w - tail * 1.6;
    cairo_move_to(cr, inner, bandTop + h * 0.14);
    cairo_line_to(cr, edge, bandTop + h * 0.14);
    cairo_line_to(cr, edge - side * tail * 0.55, (bandTop + h) / 2 + h * 0.07);
    cairo_line_to(cr, edge, h - 3);
    cairo_line_to(cr, inner, h - 3);
    cairo_close_path(cr);
    c.setColor(rim);
    c.fill();
  }
  c.glossyRoundedRect(tail, bandTop, w - 2 * tail, bandBottom - bandTop, h * 0.2, face, palette::kWhite);
  c.text(text, w / 2, (bandTop + bandBottom) / 2, h * 0.44, palette::kWhite, rim, 9);
}

// The body of every popup: a white card with a coloured rim and a cream inside.
void popupFrame(Canvas& c, const Rgb& rim) {
  c.card(palette::kWhite, rim, 48);
  c.roundedRect(26, 26, c.width() - 52, c.height() - 66, 32);
  c.setColor(palette::kCream, 0.7);
  c.fill();
}

// The keyword gift button: a round button with a white present box on it.
void giftButton(Canvas& c) {
  const double r = c.width() / 2.0;
  c.roundButton(palette::kGreen);
  cairo_t* cr = c.cr();
  const double s = r * 0.42;
  c.roundedRect(r - s, r - s * 0.35, 2 * s, s * 1.25, 4);
  c.roundedRect(r - s * 1.15, r - s * 0.8, 2.3 * s, s * 0.5, 4);
  c.setColor(palette::kWhite);
  c.fill();
  cairo_rectangle(cr, r - s * 0.15, r - s * 0.8, s * 0.3, s * 1.7);
  c.setColor(palette::kGreenDark);
  c.fill();
  for (double side : {-1.0, 1.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, r + side * s * 0.4, r - s * 1.05, s * 0.32, 0, 2 * M_PI);
  }
  c.setColor(palette::kWhite);
  c.stroke(r * 0.1);
}

// A banner: a rounded sweep of two colours with stars, a headline and a line under it.
void banner(Canvas& c, const Rgb& from, const Rgb& to, const char* headline, const char* line, const Rgb& ink) {
  const double w = c.width(), h = c.height();
  cairo_t* cr = c.cr();
  c.roundedRect(6, 6, w - 12, h - 12, 28);
  cairo_pattern_t* sweep = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgb(sweep, 0, from.r, from.g, from.b);
  cairo_pattern_add_color_stop_rgb(sweep, 1, to.r, to.g, to.b);
  cairo_set_source(cr, sweep);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sweep);
  c.setColor(palette::kWhite);
  c.stroke(line::kOutline);
  const double starsAt[][3] = {{0.07, 0.3, 16}, {0.93, 0.68, 18}, {0.86, 0.25, 10}, {0.15, 0.75, 9}};
  for (const auto& s : starsAt) {
    c.star(w * s[0], h * s[1], s[2], s[2] * 0.45, 5);
    c.setColor(palette::kLemon);
    c.fill();
  }
  c.text(headline, w / 2, h * 0.4, h * 0.3, palette::kWhite, ink, 8);
  c.text(line, w / 2, h * 0.75, h * 0.17, palette::kCream, ink, 5);
}

// The default promotion banner until the master data brings its own picture.
void promotionBanner(Canvas& c) {
  banner(c, palette::kPink, palette::kOrange, "新キャラクター登場!", "ガチャでゲットしよう", palette::kRed);
}

// The banner the bundled master data carries (as base64 in content/banner_image.csv).
void eventStageBanner(Canvas& c) {
  banner(c, palette::kSky, palette::kGreen, "イベントステージ開催中!", "期間限定のステージに挑戦しよう",
         palette::kSkyDark);
}

// A small tilted tag for a running gacha event.
void eventBadge(Canvas& c) {
  c.glossyRoundedRect(2, 2, c.width() - 4, c.height() - 4, (c.height() - 4) / 2, palette::kRed, palette::kWhite);
  c.text("イベント中", c.width() / 2.0, c.height() / 2.0, c.height() * 0.48, palette::kWhite, palette::kRed, 0);
}

// The frame around the screenshot in the share alert.
void screenshotFrame(Canvas& c) {
  c.roundedRect(4, 4, c.width() - 8, c.height() - 8, 18);
  c.fillAndOutline(palette::kInk, palette::kGrey);
}

// The video button while the next video has to wait: grey, its play mark faded.
void waitingMovieButton(Canvas& c) {
  const double r = c.width() / 2.0;
  c.roundButton(palette::kGrey);
  cairo_t* cr = c.cr();
  cairo_move_to(cr, r - r * 0.24, r - r * 0.4);
  cairo_line_to(cr, r + r * 0.4, r);
  cairo_line_to(cr, r - r * 0.24, r + r * 0.4);
  cairo_close_path(cr);
  c.setColor(palette::kWhite, 0.75);
  c.fill();
}

}  // namespace

void addTitlePictures(PictureList& out) {
  const std::string ui = "game_res/ui/";
  out.push_back({ui + "review_reward.png", 555, 89,
                 [](Canvas& c) { ribbon(c, palette::kOrange, palette::kOrangeDark, "レビューありがとう!"); }});
  out.push_back({ui + "ribbon_unlock.png", 555, 89,
                 [](Canvas& c) { ribbon(c, palette::kGreen, palette::kGreenDark, "新しいエリア解放!"); }});
  out.push_back({ui + "ribbon_share.png", 555, 89,
                 [](Canvas& c) { ribbon(c, palette::kSky, palette::kSkyDark, "シェアボーナス!"); }});
  out.push_back({ui + "ribbon_serial.png", 555, 89,
                 [](Canvas& c) { ribbon(c, palette::kLemon, palette::kOrangeDark, "キーワードプレゼント!"); }});
  out.push_back(
      {ui + "ribbon_movie.png", 555, 89, [](Canvas& c) { ribbon(c, palette::kPink, palette::kRed, "動画ボーナス!"); }});
  out.push_back({ui + "ribbon_gacha.png", 555, 89,
                 [](Canvas& c) { ribbon(c, palette::kPurple, palette::kNight, "キャラクターゲット!"); }});
  out.push_back({ui + "popup_frame.png", 760, 640, [](Canvas& c) { popupFrame(c, palette::kOrange); }});
  out.push_back({ui + "popup_frame_small.png", 720, 460, [](Canvas& c) { popupFrame(c, palette::kOrange); }});
  out.push_back({ui + "popup_frame_tall.png", 720, 900, [](Canvas& c) { popupFrame(c, palette::kSkyDark); }});
  out.push_back({ui + "button_start.png", 540, 170,
                 [](Canvas& c) { c.pillButton(palette::kGreen, palette::kGreenDark, false); }});
  out.push_back({ui + "button_start_pressed.png", 540, 170,
                 [](Canvas& c) { c.pillButton(palette::kGreen, palette::kGreenDark, true); }});
  out.push_back(
      {ui + "button_sub.png", 300, 100, [](Canvas& c) { c.pillButton(palette::kSky, palette::kSkyDark, false); }});
  out.push_back({ui + "button_sub_pressed.png", 300, 100,
                 [](Canvas& c) { c.pillButton(palette::kSky, palette::kSkyDark, true); }});
  out.push_back({ui + "button_serial.png", 112, 112, giftButton});
  out.push_back({ui + "button_movie_waiting.png", 112, 112, waitingMovieButton});
  out.push_back({ui + "title_plate.png", 196, 56, [](Canvas& c) { c.plate(palette::kWhite, palette::kSkyDark); }});
  out.push_back(
      {ui + "title_plate_dark.png", 196, 56, [](Canvas& c) { c.plate(palette::kNight, palette::kGreyDark, 0.9); }});
  out.push_back({ui + "badge_event.png", 170, 56, eventBadge});
  out.push_back({ui + "screenshot_frame.png", 264, 450, screenshotFrame});
  out.push_back({"game_res/material/title/title_banner.png", 720, 150, promotionBanner});
  out.push_back({"game_res/material/title/banner_event_stage.png", 720, 150, eventStageBanner});
}

}  // namespace art
