/*
 * Makes a node from a single Color4B, split into the node's colour and opacity so that each can be
 * changed or inherited separately, and draws it as one untextured quad.
 */
#include "scene/LayerColor.h"

#include "render/Renderer.h"
#include "scene/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
  Size size = Director::getInstance()->getVisibleSize();
  return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* layer = createRef<LayerColor>();
  if (!layer) return nullptr;
  layer->setColor(Color3B(color.r, color.g, color.b));
  layer->setOpacity(color.a);
  layer->setContentSize(Size(width, height));
  return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  const Size& size = getContentSize();
  // Each corner is transformed by itself, counter-clockwise from the node's origin, so rotation
  // and uneven scaling show in the quad.
  const Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(size.width, 0)),
                           transform.apply(Vec2(size.width, size.height)), transform.apply(Vec2(0, size.height))};
  renderer.drawQuad(nullptr, corners, Rect(0, 0, 1, 1), Color4B(color, opacity));
}

}  // namespace engine
