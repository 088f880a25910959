/*
 * Ties a backend texture to a reference-counted object: the backend makes an id from the picture,
 * wrap puts it into an autoreleased Texture2D, and the destructor gives the id back.
 */
#include "render/Texture2D.h"

#include <new>

#include "render/Image.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image& image) {
  if (image.isEmpty()) return nullptr;
  const int width = image.getWidth(), height = image.getHeight();
  return wrap(width, height, backend()->createTexture(image));
}

Texture2D* Texture2D::createWithImage(Image&& image) {
  if (image.isEmpty()) return nullptr;
  // Taken before the move, which may empty the image.
  const int width = image.getWidth(), height = image.getHeight();
  return wrap(width, height, backend()->adoptTexture(std::move(image)));
}

RenderBackend* Texture2D::backend() { return Director::getInstance()->getRenderer()->getBackend(); }

Texture2D* Texture2D::wrap(int width, int height, TextureId id) {
  auto* t = new (std::nothrow) Texture2D();
  if (!t) {
    // No object will own the id, so it is given back here.
    if (id) backend()->destroyTexture(id);
    return nullptr;
  }
  t->width_ = width;
  t->height_ = height;
  t->id_ = id;
  t->autorelease();
  return t;
}

Texture2D::~Texture2D() {
  // A texture may outlive the director; the backend is then out of reach.
  Director* director = Director::getInstanceIfAlive();
  if (director && id_) director->getRenderer()->getBackend()->destroyTexture(id_);
}

}  // namespace engine
