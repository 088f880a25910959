/*
 * Turns encoded pictures into one packed RGBA byte buffer, and such a buffer back into a PNG.
 * Loading by name resolves a path, reads the file and ends in initWithData, which sends JPEG bytes
 * to JpegDecoder and other formats through SDL_image and fromSurface. Width, height and buffer
 * belong together: a row is width * 4 bytes without padding, which saveToPNG and pixelAt rely on.
 */
#include "render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/JpegDecoder.h"

namespace engine {
namespace {
// Any format, indexed ones too, through a converted copy of the surface.
bool convertThroughSurface(SDL_Surface* loaded, std::vector<uint8_t>& pixels) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface's pitch may exceed w * 4, while the target is packed;
    // `pixels` must already hold w * h * 4 bytes.
    std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// Straight into our buffer where SDL can: a big picture is not converted into a second
// surface first (indexed pictures cannot be, so they take the surface route).
bool fromSurface(SDL_Surface* loaded, int& width, int& height, std::vector<uint8_t>& pixels) {
  if (!loaded) return false;
  const int w = loaded->w, h = loaded->h;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  // A palette ends this test before the lock, so the unlock below runs only on a surface that was
  // locked.
  bool ok = !loaded->format->palette && SDL_LockSurface(loaded) == 0;
  if (ok) {
    ok = SDL_ConvertPixels(w, h, loaded->format->format, loaded->pixels, loaded->pitch, SDL_PIXELFORMAT_RGBA32,
                           out.data(), w * 4) == 0;
    SDL_UnlockSurface(loaded);
  }
  if (!ok) ok = convertThroughSurface(loaded, out);
  SDL_FreeSurface(loaded);
  if (!ok) return false;
  width = w;
  height = h;
  // Size and pixels change together, after success, so a failure here leaves the caller's values
  // as they were.
  pixels.swap(out);
  return true;
}
}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

bool Image::initWithFile(const std::string& path) {
  const std::string full = FileUtils::getInstance().fullPathForFilename(path);
  return initWithFullPath(full.empty() ? path : full);
}

bool Image::initWithFullPath(const std::string& path) {
  bool ok = false;
  Bytes data = FileUtils::readFile(path, &ok);
  if (!ok || data.empty()) {
    log("Image: cannot read %s", path.c_str());
    return false;
  }
  if (!initWithData(data.data(), data.size())) {
    log("Image: cannot decode %s", path.c_str());
    return false;
  }
  return true;
}

void Image::releaseThreadState() { SDL_TLSCleanup(); }

void Image::prepareDecoders() {
  static const int ready = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  (void)ready;
}

bool Image::initWithData(const uint8_t* data, size_t size) {
  // SDL_RWFromConstMem takes its length as an int, hence the upper bound.
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
  if (JpegDecoder::isJpeg(data, size)) return JpegDecoder::decode(data, size, width_, height_, pixels_);
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  // The 1 makes IMG_Load_RW close rw, on failure too; fromSurface frees the surface.
  return fromSurface(IMG_Load_RW(rw, 1), width_, height_, pixels_);
}

bool Image::saveToPNG(const std::string& path) const {
  if (isEmpty()) return false;
  // The surface borrows pixels_, so SDL_FreeSurface leaves the buffer alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  // Written under a temporary name first: a failed save never reaches the rename onto `path`.
  std::string tmp = path + ".tmp.png";
  bool ok = IMG_SavePNG(surface, tmp.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (ok) ok = FileUtils::getInstance().renameFile(tmp, path);
  if (!ok) log("Image: cannot write %s", path.c_str());
  return ok;
}

std::vector<uint8_t> Image::releasePixels() {
  width_ = height_ = 0;
  std::vector<uint8_t> out;
  out.swap(pixels_);
  return out;
}

uint32_t Image::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Red ends up in the top byte: opaque red (255, 0, 0, 255) gives 0xFF0000FF.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace engine
