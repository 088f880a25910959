/*
 * Makes autoreleased sprite frames that hold a reference to their texture from create to
 * destructor, so the texture outlives the frames cut from it.
 */
#include "render/SpriteFrame.h"

#include <new>

#include "render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels) {
  if (!texture) return nullptr;
  auto* f = new (std::nothrow) SpriteFrame();
  if (!f) return nullptr;
  texture->retain();
  f->texture_ = texture;
  f->rect_ = rectInPixels;
  f->autorelease();
  return f;
}

SpriteFrame::~SpriteFrame() {
  if (texture_) texture_->release();
}

}  // namespace engine
