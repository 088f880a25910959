#pragma once
#include <string>

#include "base/Geometry.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

// The title's promotion banner picture, decoded from the base64 text the master data carries
// and kept as a texture for the banner button. Owns both engine objects.
class TitleBannerPicture {
 public:
  TitleBannerPicture();
  ~TitleBannerPicture();
  TitleBannerPicture(const TitleBannerPicture&) = delete;
  TitleBannerPicture& operator=(const TitleBannerPicture&) = delete;

  // Decodes standard base64 into a picture and makes its texture. An empty text changes
  // nothing and returns false quietly; text that is not a picture, or a picture beyond the
  // limits for pictures from outside (refused from its header), logs
  // "initWithImageData is failed" and returns false.
  bool load(const std::string& base64);
  engine::Texture2D* getTexture() const { return bannerTexture; }
  // The decoded picture's size in pixels (zero before a successful load).
  engine::Size getPictureSize() const;

 private:
  engine::Image* bannerPicture;
  engine::Texture2D* bannerTexture = nullptr;
};
