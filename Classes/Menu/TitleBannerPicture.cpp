/*
 * Turns base64 text into an image and the image into a texture, stopping at the first step that
 * fails. The texture in use is replaced only once its successor exists.
 */
#include "Menu/TitleBannerPicture.h"

#include <cstdint>
#include <vector>

#include "base/Log.h"
#include "render/Image.h"
#include "render/OutsidePicture.h"
#include "render/Texture2D.h"
#include "tilemap/TileDataDecoder.h"

TitleBannerPicture::TitleBannerPicture() : bannerPicture(new engine::Image()) {}

TitleBannerPicture::~TitleBannerPicture() {
  delete bannerPicture;
  if (bannerTexture) bannerTexture->release();
}

bool TitleBannerPicture::load(const std::string& base64) {
  // Leaves before the image is reset, so an earlier picture and its texture both stay.
  if (base64.empty()) return false;
  std::vector<uint8_t> bytes;  // released when the picture is made
  std::string error;
  *bannerPicture = engine::Image();
  // The picture comes with the master data: measured from its header before it is decoded.
  if (!engine::TileDataDecoder::decodeBase64(base64, bytes, error) || bytes.empty() ||
      !engine::OutsidePicture::decode(bytes.data(), bytes.size(), bannerPicture, "the title banner")) {
    engine::log("initWithImageData is failed");
    return false;
  }
  engine::Texture2D* texture = engine::Texture2D::createWithImage(*bannerPicture);
  if (!texture) {
    engine::log("initWithImageData is failed");
    return false;
  }
  // Takes this object's own reference, which the next successful load or the destructor gives
  // back.
  texture->retain();
  if (bannerTexture) bannerTexture->release();
  bannerTexture = texture;
  return true;
}

engine::Size TitleBannerPicture::getPictureSize() const {
  // The texture is the sign that a load has succeeded; without one the image isn't asked.
  if (!bannerTexture) return engine::Size(0, 0);
  return engine::Size(static_cast<float>(bannerPicture->getWidth()), static_cast<float>(bannerPicture->getHeight()));
}
