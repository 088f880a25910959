#include "render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "base/FileUtils.h"
#include "base/Log.h"

namespace engine {
namespace {
bool fromSurface(SDL_Surface* loaded, int& width, int& height, std::vector<uint8_t>& pixels) {
  if (!loaded) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  width = rgba->w;
  height = rgba->h;
  pixels.resize(static_cast<size_t>(width) * height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < height; ++y) {
    std::memcpy(&pixels[static_cast<size_t>(y) * width * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}
}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

bool Image::initWithFile(const std::string& path) {
  Bytes data = FileUtils::getInstance().getDataFromFile(path);
  if (data.empty()) {
    log("Image: cannot read %s", path.c_str());
    return false;
  }
  if (!initWithData(data.data(), data.size())) {
    log("Image: cannot decode %s", path.c_str());
    return false;
  }
  return true;
}

bool Image::initWithData(const uint8_t* data, size_t size) {
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  return fromSurface(IMG_Load_RW(rw, 1), width_, height_, pixels_);
}

bool Image::saveToPNG(const std::string& path) const {
  if (isEmpty()) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  std::string tmp = path + ".tmp.png";
  bool ok = IMG_SavePNG(surface, tmp.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (ok) ok = FileUtils::getInstance().renameFile(tmp, path);
  if (!ok) log("Image: cannot write %s", path.c_str());
  return ok;
}

uint32_t Image::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace engine
