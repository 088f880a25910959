#include "render/NullRenderBackend.h"

#include "render/Image.h"

namespace engine {

bool NullRenderBackend::readPixels(Image& out) {
  out = Image(static_cast<int>(size_.width), static_cast<int>(size_.height));
  return true;
}

}  // namespace engine
