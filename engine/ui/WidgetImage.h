#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "render/Texture2D.h"
#include "render/RenderBackend.h"

namespace engine {

class Renderer;

// A picture a widget draws over its content box: a named sprite frame when the sprite-frame
// cache knows the name, otherwise a picture file through the texture cache.
class WidgetImage {
 public:
  // False (the image stays empty, a log line names the file) when nothing is found.
  bool load(const std::string& name);
  void clear();
  bool isEmpty() const { return !texture_; }
  const std::string& getName() const { return name_; }
  Size getSize() const { return rect_.size; }
  void draw(Renderer& renderer, const AffineTransform& transform, const Size& size, const Color4B& color,
            BlendFunc blend = BlendFunc::kAlpha) const;

 private:
  std::string name_;
  RefPtr<Texture2D> texture_;
  Rect rect_;
};

}  // namespace engine
