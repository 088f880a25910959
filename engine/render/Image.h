#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Straight-alpha RGBA pixels, top row first.
class Image {
 public:
  Image() = default;
  Image(int width, int height);
  bool initWithFile(const std::string& path);
  // A file named by its full path (no search paths), from any thread; logged like initWithFile.
  bool initWithFullPath(const std::string& path);
  // Sets the decoders up once, before pictures are decoded on several threads at a time.
  static void prepareDecoders();
  // Frees what decoding left behind on a thread that is about to end (SDL's error text).
  static void releaseThreadState();
  // PNG or JPEG bytes.
  bool initWithData(const uint8_t* data, size_t size);
  bool saveToPNG(const std::string& path) const;

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Hands the pixels over without a copy; the picture is empty afterwards.
  std::vector<uint8_t> releasePixels();
  // RGBA of one pixel; zero outside the picture.
  uint32_t pixelAt(int x, int y) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
