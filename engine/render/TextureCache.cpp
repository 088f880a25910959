/*
 * Shares textures by path or key and holds one reference to each. Pictures can be asked for ahead:
 * they wait in ahead_ while the decoder works, until addImage or adoptDecodedAhead turns them into
 * textures through keep. One clock stamps requests and uses alike, so trim can drop the oldest of
 * both kinds once the unused ones outgrow their allowance.
 */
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
    // Asking again only renews the stamp, so a path listed twice is queued once.
    auto asked = ahead_.find(path);
    if (asked != ahead_.end()) {
      asked->second = ++clock_;
      continue;
    }
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) continue;
    ahead_[path] = ++clock_;
    pictures.emplace_back(path, std::move(full));
  }
  if (!pictures.empty()) {
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
    decoder_->add(pictures);
  }
  trim();
}

Texture2D* TextureCache::handOut(Entry& entry) {
  entry.lastUse = ++clock_;
  // The pool's reference keeps it through this frame whatever is loaded meanwhile.
  entry.texture->retain();
  entry.texture->autorelease();
  return entry.texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return handOut(it->second);
  Image image;
  // The request is struck off whether or not the decoder has the picture; if it has not, the file
  // is read below.
  if (ahead_.erase(path) && decoder_ && decoder_->take(path, image)) {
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
  // Comes before the null check: a failed creation also leaves nothing under the key, neither an
  // old texture nor a pending request.
  removeTextureForKey(key);
  if (!texture) return nullptr;
  texture->retain();  // new textures are autoreleased: held through this frame already
  Entry& entry = textures_[key];
  entry.texture = texture;
  entry.bytes = texture->getBytes();
  entry.lastUse = ++clock_;
  bytes_ += entry.bytes;
  // The pool's reference comes on top of the cache's, so the new texture does not count as unused
  // here.
  trim();
  return texture;
}

// Turns decoded pictures into textures, oldest request first, until `bytes` is reached. The sum is
// checked before each picture, so the last may overshoot: with a limit of 100 and pictures of 60,
// two are taken. Returns whether requests are still waiting.
bool TextureCache::adoptDecodedAhead(size_t bytes) {
  // Gathered in a list of its own, because the loop below erases from ahead_, and so may the trim
  // inside keep.
  std::vector<std::pair<uint64_t, std::string>> ready;
  for (const auto& [key, asked] : ahead_) {
    if (decoder_->isDone(key)) ready.emplace_back(asked, key);
  }
  std::sort(ready.begin(), ready.end());
  size_t adopted = 0;
  for (const auto& [asked, key] : ready) {
    if (adopted >= bytes) break;
    Image image;
    ahead_.erase(key);
    if (!decoder_->take(key, image) || image.isEmpty()) continue;  // asked for, it is decoded again and logged
    adopted += image.pixels().size();
    if (keep(Texture2D::createWithImage(std::move(image)), key)) {
      // keep stamped it as used just now; being adopted is no use, so the time of asking is put
      // back.
      auto entry = textures_.find(key);
      if (entry != textures_.end()) entry->second.lastUse = asked;
    }
  }
  return !ahead_.empty();
}

// Unlike addImage this neither renews the stamp nor adds a reference, so a later trim may free the
// texture.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void TextureCache::removeTextureForKey(const std::string& key) {
  dropAhead(key);
  auto it = textures_.find(key);
  if (it == textures_.end()) return;
  bytes_ -= it->second.bytes;
  // Gives up the cache's reference only; a texture held elsewhere lives on but is no longer
  // counted.
  it->second.texture->release();
  textures_.erase(it);
}

void TextureCache::dropAhead(const std::string& key) {
  if (ahead_.erase(key) && decoder_) decoder_->drop(key);
}

void TextureCache::removeAllTextures() {
  if (decoder_) decoder_->clear();
  ahead_.clear();
  for (auto& [key, entry] : textures_) entry.texture->release();
  textures_.clear();
  bytes_ = 0;
}

void TextureCache::setByteLimit(size_t bytes) {
  byteLimit_ = bytes;
  trim();
}

void TextureCache::setUnusedFloor(size_t bytes) {
  unusedFloor_ = bytes;
  trim();
}

size_t TextureCache::getUnusedAllowance() const { return allowanceBeside(getBytes() - getUnusedBytes()); }

// What the limit leaves beside the bytes in use, but at least the floor. With a limit of 100 and a
// floor of 20, 70 in use allow 30, and 90 allow 20. The comparison keeps the unsigned difference
// from wrapping when more than the limit is in use.
size_t TextureCache::allowanceBeside(size_t used) const {
  return std::max(unusedFloor_, byteLimit_ > used ? byteLimit_ - used : 0);
}

size_t TextureCache::getBytes() const {
  size_t bytes = bytes_;
  // decoder_ needs no check: decodeAhead creates it whenever it puts something into ahead_.
  for (const auto& [key, asked] : ahead_) bytes += decoder_->decodedBytes(key);
  return bytes;
}

size_t TextureCache::getUnusedBytes() const {
  size_t bytes = 0;
  for (const Unused& item : unused()) bytes += item.bytes;
  return bytes;
}

std::vector<TextureCache::Unused> TextureCache::unused() const {
  std::vector<Unused> items;
  for (const auto& [key, entry] : textures_) {
    // A count of 1 is the cache's own reference: nobody else holds the texture.
    if (entry.texture->getReferenceCount() == 1) items.push_back({entry.lastUse, entry.bytes, &key, false});
  }
  // A picture not decoded yet holds nothing; it is still dropped in its turn, so that the
  // workers do not decode what would go at once.
  for (const auto& [key, asked] : ahead_) items.push_back({asked, decoder_->decodedBytes(key), &key, true});
  return items;
}

void TextureCache::trim() {
  std::vector<Unused> items = unused();
  size_t bytes = 0;
  for (const Unused& item : items) bytes += item.bytes;
  // Textures in use are never dropped, but they shrink what the unused ones may take.
  const size_t allowance = allowanceBeside(getBytes() - bytes);
  if (bytes <= allowance) return;
  std::sort(items.begin(), items.end(), [](const Unused& a, const Unused& b) { return a.lastUse < b.lastUse; });
  for (const Unused& item : items) {
    // Stops as soon as the rest fits: with three items of 30 and an allowance of 50, the two
    // oldest go and 30 bytes stay.
    if (bytes <= allowance) break;
    bytes -= item.bytes;
    const std::string key = *item.key;  // the entry holding the name goes below
    if (item.ahead) {
      dropAhead(key);
    } else {
      removeTextureForKey(key);
    }
  }
}

}  // namespace engine
