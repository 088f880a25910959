/*
 * Finds the picture for a name and draws it stretched over a given size. load() leaves a texture
 * and a rectangle inside it, and draw() hands both to the renderer, so sprite frames and whole
 * files are drawn by the same path.
 */
#include "ui/WidgetImage.h"

#include "render/Renderer.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace engine {

bool WidgetImage::load(const std::string& name) {
  clear();
  if (name.empty()) return false;
  // Set before the lookups, so getName() gives the requested name even when nothing is found.
  name_ = name;
  if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    return true;
  }
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(name);
  if (!texture) return false;
  texture_ = texture;
  // A plain file has no frame rectangle; the whole texture is used.
  rect_ = Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
  return true;
}

void WidgetImage::clear() {
  texture_.reset();
  rect_ = Rect();
}

void WidgetImage::draw(Renderer& renderer, const AffineTransform& transform, const Size& size, const Color4B& color,
                       BlendFunc blend) const {
  renderer.drawTextureRect(texture_.get(), rect_, transform, size, color, blend);
}

}  // namespace engine
