/*
 * Draws one of three pictures according to the widget's bright and highlighted flags, falling back
 * to the normal one when the wanted picture is empty. The title is a child label made on first use
 * by a title setter and kept centred by the size hook. Until then the button has no displayed
 * text.
 */
#include "ui/Button.h"

#include "ui/Text.h"

namespace engine {

Button* Button::create() { return createRef<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  Button* button = create();
  if (button) button->loadTextures(normal, pressed, disabled);
  return button;
}

bool Button::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  normal_.load(normal);
  pressed_.load(pressed);
  disabled_.load(disabled);
  // Loading a normal picture replaces a size set earlier; without one the size stays as it was.
  if (!normal_.isEmpty()) setContentSize(normal_.getSize());
}

Text* Button::ensureTitle() {
  if (!title_) {
    title_ = Text::create();
    title_->setFontSize(32);
    addChild(title_, 1, "title");
    // The size may have been set before the label existed, so the hook is run by hand; a 200 x 60
    // button puts its title at (100, 30).
    onContentSizeChanged();
  }
  return title_;
}

void Button::setTitleText(const std::string& text) { ensureTitle()->setString(text); }
std::string Button::getTitleText() const { return title_ ? title_->getString() : ""; }
void Button::setTitleFontSize(float size) { ensureTitle()->setFontSize(size); }
void Button::setTitleColor(const Color3B& color) { ensureTitle()->setColor(color); }

bool Button::getDisplayedText(std::string& out) const {
  if (!title_) return false;
  out = title_->getString();
  return true;
}

void Button::onContentSizeChanged() {
  if (title_) title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

// Not being bright wins over a touch, so a dimmed button does not look pressed.
Button::State Button::getDisplayState() const {
  if (!isBright()) return State::kDisabled;
  return isHighlighted() ? State::kPressed : State::kNormal;
}

void Button::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  const WidgetImage* image = &normal_;
  const State state = getDisplayState();
  if (state == State::kPressed && !pressed_.isEmpty()) image = &pressed_;
  if (state == State::kDisabled && !disabled_.isEmpty()) image = &disabled_;
  image->draw(renderer, transform, getContentSize(), Color4B(color, opacity));
}

}  // namespace engine
