#pragma once
#include <string>
#include <unordered_map>

namespace engine {

class Image;
class Texture2D;

// Textures by resource path, loaded once.
class TextureCache {
 public:
  ~TextureCache();
  // nullptr (and a log line naming the file) when the picture is missing or unreadable.
  Texture2D* addImage(const std::string& path);
  Texture2D* addImage(const Image& image, const std::string& key);
  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, Texture2D*> textures_;
};

}  // namespace engine
