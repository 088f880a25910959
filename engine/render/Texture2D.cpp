/*
 * Ties a backend texture to a reference-counted object: created from the image, destroyed with the
 * object.
 */
#include "render/Texture2D.h"

#include <new>

#include "render/Image.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image& image) {
  if (image.isEmpty()) return nullptr;
  auto* t = new (std::nothrow) Texture2D();
  if (!t) return nullptr;
  t->width_ = image.getWidth();
  t->height_ = image.getHeight();
  t->id_ = Director::getInstance()->getRenderer()->getBackend()->createTexture(image);
  t->autorelease();
  return t;
}

Texture2D::~Texture2D() {
  // At shutdown the Director may already be gone, and the backend is reached only through it.
  Director* director = Director::getInstanceIfAlive();
  if (director && id_) director->getRenderer()->getBackend()->destroyTexture(id_);
}

}  // namespace engine
