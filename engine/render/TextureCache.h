#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class PictureDecoder;
class Texture2D;

// Textures by resource path, loaded once and kept while there is room. The cache holds at most
// about getByteLimit() bytes of pixels: past it, textures that only the cache still holds (no
// node, frame or sheet uses them) are dropped, least recently asked for first, and load again
// when asked for. Textures in use are never dropped, so the bound can be passed while a screen
// needs more.
class TextureCache {
 public:
  static constexpr size_t kDefaultByteLimit = 16u << 20;

  TextureCache();
  ~TextureCache();
  // nullptr (and a log line naming the file) when the picture is missing or unreadable.
  // A texture handed out stays loaded at least until the end of the frame, so a caller may hold
  // it a while before a node retains it.
  Texture2D* addImage(const std::string& path);
  Texture2D* addImage(const Image& image, const std::string& key);
  // Starts decoding these pictures on worker threads, in order; addImage of one of them then
  // takes its decoded pixels (waiting for them, or decoding it at once if no worker has begun).
  // Names that are loaded already or not found are skipped.
  void decodeAhead(const std::vector<std::string>& paths);
  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

  void setByteLimit(size_t bytes);
  size_t getByteLimit() const { return byteLimit_; }
  // Pixel bytes of the textures held.
  size_t getBytes() const { return bytes_; }
  // Drops unused textures, least recently asked for first, until the cache is within its bound.
  void trim();

 private:
  struct Entry {
    Texture2D* texture = nullptr;
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };
  Texture2D* keep(Texture2D* texture, const std::string& key);
  Texture2D* handOut(Entry& entry);

  std::unordered_map<std::string, Entry> textures_;
  size_t bytes_ = 0;
  size_t byteLimit_ = kDefaultByteLimit;
  uint64_t clock_ = 0;
  std::unique_ptr<PictureDecoder> decoder_;
};

}  // namespace engine
