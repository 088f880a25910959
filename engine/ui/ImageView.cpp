/*
 * Shows one picture as a widget: a successful load gives the widget the picture's size, and
 * drawing uses whatever content size is current.
 */
#include "ui/ImageView.h"

namespace engine {

ImageView* ImageView::create() { return createRef<ImageView>(); }

ImageView* ImageView::create(const std::string& image) {
  ImageView* view = create();
  if (view) view->loadTexture(image);
  return view;
}

bool ImageView::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setTouchEnabled(false);
  return true;
}

bool ImageView::loadTexture(const std::string& image) {
  if (!image_.load(image)) return false;
  // Replaces any size set earlier, so a custom size has to be set after loading; a failed load
  // leaves the old size.
  setContentSize(image_.getSize());
  return true;
}

void ImageView::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  image_.draw(renderer, transform, getContentSize(), Color4B(color, opacity));
}

}  // namespace engine
