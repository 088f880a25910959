/*
 * Pairs a backend texture id with the picture's size in pixels in a reference-counted object. The
 * constructor is private and there are no setters, so createWithImage hands out textures whose
 * size callers cannot change.
 */
#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "render/RenderBackend.h"

namespace engine {

class Image;

// A picture uploaded to the render backend.
class Texture2D : public Ref {
 public:
  static Texture2D* createWithImage(const Image& image);
  ~Texture2D() override;
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  TextureId getId() const { return id_; }

 private:
  Texture2D() = default;
  int width_ = 0, height_ = 0;
  TextureId id_ = 0;
};

}  // namespace engine
