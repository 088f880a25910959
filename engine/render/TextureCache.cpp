#include "render/TextureCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/Image.h"
#include "render/PictureDecoder.h"
#include "render/Texture2D.h"

namespace engine {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { removeAllTextures(); }

void TextureCache::decodeAhead(const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, std::string>> pictures;
  for (const std::string& path : paths) {
    if (textures_.count(path)) continue;
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (!full.empty()) pictures.emplace_back(path, std::move(full));
  }
  if (pictures.empty()) return;
  if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
  decoder_->add(pictures);
}

Texture2D* TextureCache::handOut(Entry& entry) {
  entry.lastUse = ++clock_;
  // The pool's reference keeps it through this frame whatever is loaded meanwhile.
  entry.texture->retain();
  entry.texture->autorelease();
  trim();  // what the last screen left unused goes as soon as the next one asks for anything
  return entry.texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return handOut(it->second);
  Image image;
  if (decoder_ && decoder_->take(path, image)) {
    if (image.isEmpty()) return nullptr;  // the decoder logged why
    return keep(Texture2D::createWithImage(std::move(image)), path);
  }
  std::string full = FileUtils::getInstance().fullPathForFilename(path);
  if (full.empty()) {
    log("TextureCache: picture not found: %s", path.c_str());
    return nullptr;
  }
  if (!image.initWithFullPath(full)) return nullptr;
  return keep(Texture2D::createWithImage(std::move(image)), path);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
  return keep(Texture2D::createWithImage(image), key);
}

Texture2D* TextureCache::keep(Texture2D* texture, const std::string& key) {
  removeTextureForKey(key);
  if (!texture) return nullptr;
  texture->retain();  // new textures are autoreleased: held through this frame already
  Entry& entry = textures_[key];
  entry.texture = texture;
  entry.bytes = texture->getBytes();
  entry.lastUse = ++clock_;
  bytes_ += entry.bytes;
  trim();
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = textures_.find(key);
  if (it == textures_.end()) return;
  bytes_ -= it->second.bytes;
  it->second.texture->release();
  textures_.erase(it);
}

void TextureCache::removeAllTextures() {
  if (decoder_) decoder_->clear();
  for (auto& [key, entry] : textures_) entry.texture->release();
  textures_.clear();
  bytes_ = 0;
}

void TextureCache::setByteLimit(size_t bytes) {
  byteLimit_ = bytes;
  trim();
}

void TextureCache::trim() {
  if (bytes_ <= byteLimit_) return;
  std::vector<std::pair<uint64_t, const std::string*>> unused;
  for (const auto& [key, entry] : textures_) {
    if (entry.texture->getReferenceCount() == 1) unused.emplace_back(entry.lastUse, &key);
  }
  std::sort(unused.begin(), unused.end());
  for (const auto& [lastUse, key] : unused) {
    if (bytes_ <= byteLimit_) break;
    removeTextureForKey(*key);
  }
}

}  // namespace engine
