/*
 * Keeps one retained texture per string key, so a repeated request for a path is answered from the
 * map without touching the file. A miss goes from file lookup through image decoding to the image
 * overload, which stores the result. Returned pointers are borrowed: the cache gives up its
 * reference on removal, replacement or destruction.
 */
#include "render/TextureCache.h"

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/Image.h"
#include "render/Texture2D.h"

namespace engine {

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  std::string full = FileUtils::getInstance().fullPathForFilename(path);
  if (full.empty()) {
    log("TextureCache: picture not found: %s", path.c_str());
    return nullptr;
  }
  Image image;
  if (!image.initWithFile(full)) return nullptr;
  return addImage(image, path);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
  // The old entry goes first, so after a failed creation the key is empty instead of naming the
  // earlier picture.
  removeTextureForKey(key);
  Texture2D* texture = Texture2D::createWithImage(image);
  if (!texture) return nullptr;
  texture->retain();
  textures_[key] = texture;
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = textures_.find(key);
  if (it == textures_.end()) return;
  it->second->release();
  textures_.erase(it);
}

void TextureCache::removeAllTextures() {
  for (auto& [key, texture] : textures_) texture->release();
  textures_.clear();
}

}  // namespace engine
