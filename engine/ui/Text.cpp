/*
 * Keeps a label's style and the picture FontRenderer makes of it in step. The setters for text,
 * font size, alignment and box change their field and call refresh(), which renders again and sets
 * the content size from the fixed box or from the text. draw() works from that stored picture, so
 * a change to style_ shows only after refresh(). Pictures are measured in pixels, boxes in points;
 * textSize() converts.
 */
#include "ui/Text.h"

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace engine {

Text* Text::create() { return createRef<Text>(); }

Text* Text::create(const std::string& text, float fontSize) {
  Text* label = create();
  if (!label) return nullptr;
  label->setFontSize(fontSize);
  label->setString(text);
  return label;
}

bool Text::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setTouchEnabled(false);  // labels let touches through unless asked
  return true;
}

bool Text::getDisplayedText(std::string& out) const {
  out = style_.text;
  return true;
}

void Text::setString(const std::string& text) {
  // Equal text is skipped only when its picture exists or there is nothing to draw, so setting the
  // same text again retries a rendering that gave no texture.
  if (text == style_.text && (texture_ || text.empty())) return;
  style_.text = text;
  refresh();
}

void Text::setFontSize(float size) {
  if (!FontRenderer::isUsableFontSize(size)) {
    log("Text: font size %g refused; %g kept", static_cast<double>(size), static_cast<double>(style_.fontSize));
    return;
  }
  style_.fontSize = size;
  refresh();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
  style_.alignment = alignment;
  refresh();
}

void Text::setTextAreaSize(const Size& size) {
  areaSize_ = size;
  refresh();
}

void Text::refresh() {
  // A fixed box wraps its text at the box's width.
  style_.wrapWidth = areaSize_.width > 0 && areaSize_.height > 0 ? static_cast<int>(areaSize_.width) : 0;
  style_.pixelScale = FontRenderer::currentPixelScale();
  texture_ = FontRenderer::getInstance().render(style_);
  if (areaSize_.width > 0 && areaSize_.height > 0) {
    setContentSize(areaSize_);
  } else {
    setContentSize(textSize());
  }
}

Size Text::textSize() const {
  if (!texture_) return Size();
  const Size pixels = texture_->getContentSize();
  // A picture of 120 x 40 pixels at 2 pixels per point measures 60 x 20 points.
  return Size(pixels.width / style_.pixelScale, pixels.height / style_.pixelScale);
}

void Text::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  if (!texture_) return;
  const Size textSize = this->textSize();
  const Size pixels = texture_->getContentSize();
  const Size& box = getContentSize();
  // Inside a fixed box the text keeps its size, placed by the alignment and centred vertically.
  float x = 0;
  // In a box 200 wide, text 80 wide starts at 60 when centred and at 120 when right-aligned; left
  // alignment keeps 0.
  if (style_.alignment == TextHAlignment::kCenter) x = (box.width - textSize.width) / 2;
  if (style_.alignment == TextHAlignment::kRight) x = box.width - textSize.width;
  AffineTransform offset;
  offset.tx = x;
  offset.ty = (box.height - textSize.height) / 2;
  renderer.drawTextureRect(texture_.get(), Rect(0, 0, pixels.width, pixels.height), transform.concat(offset), textSize,
                           Color4B(color, opacity));
}

}  // namespace engine
