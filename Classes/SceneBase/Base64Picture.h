#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// A picture carried as base64 text (the review picture, the title's banner from the master
// data), decoded into a texture that it holds for as long as it lives. Every picture is measured
// from its header before it is decoded, so one from outside cannot take the game's memory.
class Base64Picture {
 public:
  Base64Picture();
  ~Base64Picture();
  Base64Picture(const Base64Picture&) = delete;
  Base64Picture& operator=(const Base64Picture&) = delete;

  // Decodes standard base64 into a picture and makes its texture. An empty text changes nothing
  // and returns false quietly; text that is not a picture, or one beyond the limits for pictures
  // from outside (refused from its header, logged with `what`), logs "initWithImageData is failed",
  // keeps the texture it had and returns false.
  bool load(const std::string& base64, const char* what = "a base64 picture");
  // Starts decoding `base64` on a thread of its own; a later load() of the same text takes that
  // picture (waiting for it if need be) instead of decoding it again. One picture is ahead at a
  // time: a newer text replaces an older one that was not loaded. `what` is a literal.
  static void decodeAhead(const std::string& base64, const char* what = "a base64 picture");
  engine::Texture2D* getTexture() const { return texture.get(); }
  // The picture's size in pixels (zero before a successful load).
  engine::Size getPictureSize() const;
  // The texture on `sprite`, showing all of it; nothing without a texture or a sprite.
  void applyTo(engine::Sprite* sprite) const;

 private:
  engine::RefPtr<engine::Texture2D> texture;
};
