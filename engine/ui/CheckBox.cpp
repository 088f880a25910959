/*
 * Flips between two pictures when a touch ends inside the still highlighted widget, then reports
 * the new state to a single callback. The off picture sets the size and is drawn in place of a
 * missing on picture.
 */
#include "ui/CheckBox.h"

#include "input/Touch.h"

namespace engine {

CheckBox* CheckBox::create() { return createRef<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& offImage, const std::string& onImage) {
  CheckBox* box = create();
  if (box) box->loadTextures(offImage, onImage);
  return box;
}

bool CheckBox::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void CheckBox::loadTextures(const std::string& offImage, const std::string& onImage) {
  off_.load(offImage);
  on_.load(onImage);
  if (!off_.isEmpty()) setContentSize(off_.getSize());
}

void CheckBox::onTouchEnded(Touch* touch) {
  // Taken before the base class handles the release, so that its changes to the highlight cannot
  // affect the test.
  const bool inside = isHighlighted() && hitTest(touch->getLocation());
  Widget::onTouchEnded(touch);
  if (!inside) return;
  selected_ = !selected_;
  if (!eventCallback_) return;
  // The callback may release this box or replace the listener; the reference and the copy keep
  // both alive until it returns.
  RefPtr<CheckBox> keep(this);
  EventCallback callback = eventCallback_;
  callback(this, selected_ ? EventType::kSelected : EventType::kUnselected);
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  const WidgetImage& image = selected_ && !on_.isEmpty() ? on_ : off_;
  // Not bright means about half: a channel of 200 becomes 200 * 128 / 255 = 100.
  const uint8_t shade = isBright() ? 255 : 128;
  image.draw(
      renderer, transform, getContentSize(),
      Color4B(uint8_t(color.r * shade / 255), uint8_t(color.g * shade / 255), uint8_t(color.b * shade / 255), opacity));
}

}  // namespace engine
