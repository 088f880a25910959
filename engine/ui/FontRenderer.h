#pragma once
#include <map>
#include <string>
#include <tuple>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "render/Texture2D.h"

namespace engine {

class RenderBackend;

enum class TextHAlignment { kLeft, kCenter, kRight };

struct TextStyle {
  std::string text;
  float fontSize = 24;
  TextHAlignment alignment = TextHAlignment::kLeft;
  int wrapWidth = 0;     // lines longer than this many points wrap; 0: only line feeds break
  float pixelScale = 1;  // picture pixels per point: the text is drawn at the size it has on screen
  bool operator<(const TextStyle& o) const {
    return std::tie(text, fontSize, alignment, wrapWidth, pixelScale) <
           std::tie(o.text, o.fontSize, o.alignment, o.wrapWidth, o.pixelScale);
  }
};

// Renders UTF-8 text (Japanese included, line feeds split lines) in white through the system's
// Japanese font, once per distinct text and style; nodes tint it with their colour.
class FontRenderer {
 public:
  // Bounds on one rendered text: a longer text or a larger picture is cut (logged), so that
  // outside text can never ask for gigabytes. Two copies of a picture live while it uploads.
  static constexpr int kMaxTextureSide = 2048;
  static constexpr size_t kMaxTextBytes = 64 * 1024;
  static constexpr float kMaxFontSize = 512;
  // Finite, above zero and at most kMaxFontSize.
  static bool isUsableFontSize(float size);
  // Pixels per point for texts drawn now: the output's, within kMinPixelScale..kMaxPixelScale
  // (a window of a few pixels still gets legible metrics; a huge one no pictures past the bound).
  static constexpr float kMinPixelScale = 0.25f;
  static constexpr float kMaxPixelScale = 2.f;
  static float currentPixelScale();

  static FontRenderer& getInstance();
  // nullptr for empty text, an unusable font size (logged) or when no font could be opened
  // (logged once). The picture is style.pixelScale times the text's size in points.
  Texture2D* render(const TextStyle& style);
  // The font file in use ("" when none was found).
  const std::string& getFontPath();
  // The font file to look for first instead of the build's (TAVISU_FONT_FILE); when it is
  // missing, fontconfig is asked, as for the build's. The next text searches again.
  void setFontFile(const std::string& file);
  void clearCache();

 private:
  FontRenderer();
  Texture2D* draw(const TextStyle& style);
  static constexpr size_t kMaxCachedTexts = 512;
  static constexpr size_t kMaxCachedBytes = 2u << 20;  // pixels of the cached texts
  std::map<TextStyle, RefPtr<Texture2D>> cache_;
  size_t cachedBytes_ = 0;
  std::string configuredFont_;
  std::string fontPath_;
  bool searched_ = false;
  RenderBackend* backend_ = nullptr;
};

}  // namespace engine
