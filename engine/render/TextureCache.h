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

// Textures by resource path, loaded once. What a screen uses (a node, frame or sheet holds it)
// always stays. The rest, the textures only the cache still holds and the pictures decoded ahead
// and not yet asked for, stays while the whole is within getByteLimit(), and may always take
// getUnusedFloor() (the next screen's pictures asked ahead fit there however heavy this screen
// is); past that, the least recently asked for go first (a picture asked ahead counts as asked for
// when it was) and load again when asked for. So memory stays near the limit over any number of
// screens, and a limit a little above what the heaviest screen holds keeps the screens left and
// those asked ahead loaded across a change of screen while the screens are lighter.
class TextureCache {
 public:
  static constexpr size_t kDefaultByteLimit = 36u << 20;
  static constexpr size_t kDefaultUnusedFloor = 6u << 20;

  TextureCache();
  ~TextureCache();
  // nullptr (and a log line naming the file) when the picture is missing or unreadable.
  // A texture handed out stays loaded at least until the end of the frame, so a caller may hold
  // it a while before a node retains it.
  Texture2D* addImage(const std::string& path);
  Texture2D* addImage(const Image& image, const std::string& key);
  // Starts decoding these pictures on worker threads, in order; addImage of one of them then
  // takes its decoded pixels (waiting for them, or decoding it at once if no worker has begun).
  // Names that are loaded already or not found are skipped; one asked ahead again counts as
  // asked for now.
  void decodeAhead(const std::vector<std::string>& paths);
  // Makes textures of the pictures decoded ahead whose decode has ended, the first asked first, up
  // to about `bytes` of pixels: the hand-over to the renderer (an upload, on a GPU) then happens in
  // a frame with time to spare, not in the one that needs them. They keep their turn in the bound.
  // False once no picture asked ahead is left.
  bool adoptDecodedAhead(size_t bytes);
  Texture2D* getTextureForKey(const std::string& key) const;
  bool isDecodingAhead(const std::string& key) const { return ahead_.count(key) > 0; }
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

  void setByteLimit(size_t bytes);
  size_t getByteLimit() const { return byteLimit_; }
  void setUnusedFloor(size_t bytes);
  size_t getUnusedFloor() const { return unusedFloor_; }
  // What nothing uses may hold now: the floor, or what the limit leaves beside what is in use.
  size_t getUnusedAllowance() const;
  // Pixel bytes of the textures held and of the pictures decoded ahead.
  size_t getBytes() const;
  // The part of getBytes() that nothing but the cache holds.
  size_t getUnusedBytes() const;
  // Drops what nothing uses, least recently asked for first, until that is within its allowance.
  // Runs whenever the cache takes on more (a new texture, pictures asked ahead); a texture found
  // loaded adds nothing and trims nothing.
  void trim();

 private:
  struct Entry {
    Texture2D* texture = nullptr;
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };
  struct Unused {
    uint64_t lastUse;
    size_t bytes;
    const std::string* key;
    bool ahead;
  };
  Texture2D* keep(Texture2D* texture, const std::string& key);
  Texture2D* handOut(Entry& entry);
  std::vector<Unused> unused() const;
  size_t allowanceBeside(size_t usedBytes) const;
  void dropAhead(const std::string& key);

  std::unordered_map<std::string, Entry> textures_;
  // Pictures asked ahead and not yet taken, with the time they were asked for.
  std::unordered_map<std::string, uint64_t> ahead_;
  size_t bytes_ = 0;  // of the textures
  size_t byteLimit_ = kDefaultByteLimit;
  size_t unusedFloor_ = kDefaultUnusedFloor;
  uint64_t clock_ = 0;
  std::unique_ptr<PictureDecoder> decoder_;
};

}  // namespace engine
