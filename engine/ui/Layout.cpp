/*
 * Draws a panel's colour fill and then its picture over it, both tinted by the colour and opacity
 * passed in. With clipping on, the base class's visit runs between a clip push and its pop, so
 * what it draws is confined to the content box.
 */
#include "ui/Layout.h"

#include "render/Renderer.h"

namespace engine {

Layout* Layout::create() { return createRef<Layout>(); }

bool Layout::init() {
  setTouchEnabled(false);  // a plain panel lets touches through
  return true;
}

void Layout::setBackGroundColor(const Color3B& color, uint8_t opacity) {
  hasBackgroundColor_ = true;
  backgroundColor_ = color;
  backgroundOpacity_ = opacity;
}

bool Layout::setBackGroundImage(const std::string& image) { return background_.load(image); }

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                   const Color3B& parentColor) {
  // A hidden panel takes this path too, so no clip is set up for it.
  if (!clipping_ || !isVisible()) {
    Widget::visit(renderer, parentTransform, parentOpacity, parentColor);
    return;
  }
  const AffineTransform t = parentTransform.concat(getNodeToParentTransform());
  const Size& s = getContentSize();
  // Each corner is transformed on its own, so the region follows a rotated or skewed panel. The
  // pop below must match this push, or the clip would stay on for whatever is drawn next.
  renderer.pushClip(
      {t.apply(Vec2(0, 0)), t.apply(Vec2(s.width, 0)), t.apply(Vec2(s.width, s.height)), t.apply(Vec2(0, s.height))});
  Widget::visit(renderer, parentTransform, parentOpacity, parentColor);
  renderer.popClip();
}

void Layout::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  const Size& s = getContentSize();
  if (hasBackgroundColor_) {
    // Channels multiply as fractions of 255: a background opacity of 128 under a passed opacity of
    // 128 gives 128 * 128 / 255 = 64.
    const Color4B c(uint8_t(backgroundColor_.r * color.r / 255), uint8_t(backgroundColor_.g * color.g / 255),
                    uint8_t(backgroundColor_.b * color.b / 255), uint8_t(backgroundOpacity_ * opacity / 255));
    const Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(s.width, 0)),
                             transform.apply(Vec2(s.width, s.height)), transform.apply(Vec2(0, s.height))};
    renderer.drawQuad(nullptr, corners, Rect(0, 0, 1, 1), c);
  }
  background_.draw(renderer, transform, s, Color4B(color, opacity));
}

}  // namespace engine
