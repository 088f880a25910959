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
  bool operator<(const TextStyle& o) const {
    return std::tie(text, fontSize, alignment) < std::tie(o.text, o.fontSize, o.alignment);
  }
};

// Renders UTF-8 text (Japanese included, line feeds split lines) in white through the system's
// Japanese font, once per distinct text and style; nodes tint it with their colour.
class FontRenderer {
 public:
  static FontRenderer& getInstance();
  // nullptr for empty text or when no font could be opened (logged once).
  Texture2D* render(const TextStyle& style);
  // The font file in use ("" when none was found).
  const std::string& getFontPath();
  void clearCache();

 private:
  FontRenderer() = default;
  static constexpr size_t kMaxCachedTexts = 512;
  std::map<TextStyle, RefPtr<Texture2D>> cache_;
  std::string fontPath_;
  bool searched_ = false;
  RenderBackend* backend_ = nullptr;
};

}  // namespace engine
