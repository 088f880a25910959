#pragma once
#include <string>

#include "render/RenderBackend.h"
#include "scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A textured rectangle the size of its texture rectangle, anchored at its centre.
class Sprite : public Node {
 public:
  static Sprite* create();
  // From a picture file through the texture cache; an empty sprite (and a log line) when missing.
  static Sprite* create(const std::string& path);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  ~Sprite() override;
  bool init() override;
  std::string getDescription() const override { return "Sprite"; }

  void setTexture(Texture2D* texture);
  void setTexture(const std::string& path);
  Texture2D* getTexture() const { return texture_; }
  // Pixels of the texture, origin top-left.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }
  void setSpriteFrame(SpriteFrame* frame);
  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 public:
  Sprite() = default;

 protected:
 private:
  Texture2D* texture_ = nullptr;
  Rect rect_;
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_ = BlendFunc::kAlpha;
};

}  // namespace engine
