#include "SceneBase/Base64Picture.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "render/Image.h"
#include "render/OutsidePicture.h"
#include "render/Texture2D.h"
#include "scene/Sprite.h"
#include "tilemap/TileDataDecoder.h"

Base64Picture::Base64Picture() = default;
Base64Picture::~Base64Picture() = default;

bool Base64Picture::load(const std::string& base64, const char* what) {
  if (base64.empty()) return false;
  std::vector<uint8_t> bytes;
  std::string error;
  engine::Image picture;
  engine::Texture2D* made = nullptr;
  if (engine::TileDataDecoder::decodeBase64(base64, bytes, error) && !bytes.empty() &&
      engine::OutsidePicture::decode(bytes.data(), bytes.size(), &picture, what)) {
    made = engine::Texture2D::createWithImage(std::move(picture));
  }
  if (!made) {
    engine::log("initWithImageData is failed");
    return false;
  }
  texture = engine::RefPtr<engine::Texture2D>(made);
  return true;
}

engine::Size Base64Picture::getPictureSize() const {
  if (!texture) return engine::Size(0, 0);
  return engine::Size(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
}

void Base64Picture::applyTo(engine::Sprite* sprite) const {
  if (!sprite || !texture) return;
  sprite->setTexture(texture.get());
  const engine::Size size = texture->getContentSize();
  sprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
}
