#include "SceneBase/Base64Picture.h"

#include <cstdint>
#include <future>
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

namespace {
// Standard base64 to a decoded picture (logged with `what` when it is refused), on any thread.
bool decodePicture(const std::string& base64, const char* what, engine::Image& picture) {
  std::vector<uint8_t> bytes;
  std::string error;
  return engine::TileDataDecoder::decodeBase64(base64, bytes, error) && !bytes.empty() &&
         engine::OutsidePicture::decode(bytes.data(), bytes.size(), &picture, what);
}

struct Decoded {
  bool ok = false;
  engine::Image picture;
};

// The picture decoding ahead and the text it comes from; main thread only.
struct Ahead {
  std::string text;
  std::future<Decoded> result;
};

Ahead& ahead() {
  static Ahead one;  // at exit its destruction waits for a decode still under way
  return one;
}

// The picture of `base64` decoded ahead, if that is the text ahead; it is taken.
bool takeAhead(const std::string& base64, Decoded& out) {
  Ahead& a = ahead();
  if (!a.result.valid() || a.text != base64) return false;
  out = a.result.get();
  a.text.clear();
  return true;
}
}  // namespace

void Base64Picture::decodeAhead(const std::string& base64, const char* what) {
  if (base64.empty()) return;
  Ahead& a = ahead();
  if (a.result.valid() && a.text == base64) return;
  a.text = base64;
  a.result = std::async(std::launch::async, [base64, what] {
    Decoded decoded;
    decoded.ok = decodePicture(base64, what, decoded.picture);
    engine::Image::releaseThreadState();
    return decoded;
  });
}

bool Base64Picture::load(const std::string& base64, const char* what) {
  if (base64.empty()) return false;
  Decoded decoded;
  if (!takeAhead(base64, decoded)) decoded.ok = decodePicture(base64, what, decoded.picture);
  engine::Texture2D* made = decoded.ok ? engine::Texture2D::createWithImage(std::move(decoded.picture)) : nullptr;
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
