#pragma once
#include <string>

#include "ui/FontRenderer.h"
#include "render/Texture2D.h"
#include "ui/Widget.h"

namespace engine {

// A text label: several lines (line feeds), alignment, colour (the node colour) and size.
// The text is rendered once per distinct text and style and shared through a cache.
class Text : public Widget {
 public:
  static Text* create();
  static Text* create(const std::string& text, float fontSize);
  std::string getDescription() const override { return "Text"; }
  bool init() override;
  bool getDisplayedText(std::string& out) const override;

  void setString(const std::string& text);
  const std::string& getString() const { return style_.text; }
  // A size FontRenderer cannot use (not finite, not above zero, too large) is refused and logged.
  void setFontSize(float size);
  float getFontSize() const { return style_.fontSize; }
  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const { return style_.alignment; }
  void setTextColor(const Color4B& color) { setColor(Color3B(color.r, color.g, color.b)); }
  // A fixed box; empty: the box follows the text.
  void setTextAreaSize(const Size& size);

  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 private:
  void refresh();
  // The text's size in points (its picture is drawn at the screen's pixels per point).
  Size textSize() const;
  TextStyle style_;
  Size areaSize_;
  RefPtr<Texture2D> texture_;
};

}  // namespace engine
