/*
 * Draws a rectangle of a texture as a quad. The sprite holds one reference on its texture, taken
 * when the texture or sprite frame is set and dropped on replacement or destruction. Setting
 * either also resets the texture rectangle and with it the content size, and draw() maps the one
 * onto the other.
 */
#include "scene/Sprite.h"

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace engine {

Sprite* Sprite::create() { return createRef<Sprite>(); }

Sprite* Sprite::create(const std::string& path) {
  Sprite* sprite = create();
  if (sprite) sprite->setTexture(path);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  Sprite* sprite = create();
  if (sprite) sprite->setTexture(texture);
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = create();
  if (sprite) sprite->setSpriteFrame(frame);
  return sprite;
}

Sprite::~Sprite() {
  if (texture_) texture_->release();
}

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  // Retained before the old one is released, so setting the same texture again cannot free it in
  // between.
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  // Null drops the texture but leaves the rectangle and size as they were; draw() then returns
  // early.
  if (texture_) setTextureRect(Rect(0, 0, texture_->getContentSize().width, texture_->getContentSize().height));
}

void Sprite::setTexture(const std::string& path) {
  setTexture(Director::getInstance()->getTextureCache()->addImage(path));
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  Texture2D* texture = frame->getTexture();
  texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  setTextureRect(frame->getRect());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  // The quad follows the content size, not rect_, so a size set afterwards stretches the picture.
  const Size& size = getContentSize();
  const Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(size.width, 0)),
                           transform.apply(Vec2(size.width, size.height)), transform.apply(Vec2(0, size.height))};
  const float tw = static_cast<float>(texture_->getPixelsWide()), th = static_cast<float>(texture_->getPixelsHigh());
  // Pixels become fractions of the texture: x 50 and width 100 in a texture 200 wide give 0.25 and
  // 0.5.
  Rect uv(rect_.getMinX() / tw, rect_.getMinY() / th, rect_.size.width / tw, rect_.size.height / th);
  // A flip starts at the far edge and runs backwards: 0.25 with width 0.5 becomes 0.75 with width
  // -0.5.
  if (flipX_) uv = Rect(uv.getMaxX(), uv.getMinY(), -uv.size.width, uv.size.height);
  if (flipY_) uv = Rect(uv.getMinX(), uv.getMaxY(), uv.size.width, -uv.size.height);
  renderer.drawQuad(texture_, corners, uv, Color4B(color, opacity), blend_);
}

}  // namespace engine
