#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

class Texture2D;

// A rectangle of a texture (pixels, origin top-left), as packed in a sprite sheet.
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels);
  ~SpriteFrame() override;
  Texture2D* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }

 private:
  SpriteFrame() = default;
  Texture2D* texture_ = nullptr;
  Rect rect_;
};

}  // namespace engine
