#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// A picture carried as base64 text (the review and gift pictures), decoded into a texture
// that it holds for as long as it lives.
class Base64Picture {
 public:
  Base64Picture();
  ~Base64Picture();
  Base64Picture(const Base64Picture&) = delete;
  Base64Picture& operator=(const Base64Picture&) = delete;

  // Decodes standard base64 into a picture and makes its texture. Text that is not a picture
  // logs "initWithImageData is failed", keeps the texture it had and returns false.
  bool load(const std::string& base64);
  engine::Texture2D* getTexture() const { return texture.get(); }
  // The texture on `sprite`, showing all of it; nothing without a texture or a sprite.
  void applyTo(engine::Sprite* sprite) const;

 private:
  engine::RefPtr<engine::Texture2D> texture;
};
