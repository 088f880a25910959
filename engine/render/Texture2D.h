#pragma once
#include <cstddef>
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
  // The same for a picture nobody needs afterwards: the backend may take its pixels over.
  static Texture2D* createWithImage(Image&& image);
  ~Texture2D() override;
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  TextureId getId() const { return id_; }
  // The pixel bytes it holds (four a pixel).
  size_t getBytes() const { return static_cast<size_t>(width_) * height_ * 4; }

 private:
  Texture2D() = default;
  static RenderBackend* backend();
  static Texture2D* wrap(int width, int height, TextureId id);
  int width_ = 0, height_ = 0;
  TextureId id_ = 0;
};

}  // namespace engine
