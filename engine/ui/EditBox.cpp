/*
 * Keeps the typed UTF-8 text apart from the label that shows it, and refreshes the label after
 * each change. Typed input is filtered by the input mode, cut to the maximum length, stored, shown
 * and then reported to the delegate. Whether the box is being edited is not stored here: it is
 * read from the shared TextInputFocus, so focus and editing cannot disagree.
 */
#include "ui/EditBox.h"

#include <cctype>

#include "base/Log.h"
#include "base/Utf8.h"
#include "input/Touch.h"
#include "ui/Text.h"
#include "ui/TextInputFocus.h"

namespace engine {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& backgroundImage) {
  EditBox* box = createRef<EditBox>();
  if (!box) return nullptr;
  box->setBackgroundImage(backgroundImage);
  box->setContentSize(size);
  return box;
}

EditBox::~EditBox() {
  // The focus holds a plain pointer that would dangle. It is cleared directly, not through
  // endEditing, so the delegate is not called with a box being destroyed.
  if (TextInputFocus::getFocused() == this) TextInputFocus::setFocused(nullptr);
}

bool EditBox::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  label_ = Text::create();
  label_->setAnchorPoint(Vec2(0, 0.5f));
  addChild(label_, 1, "text");
  refreshLabel();
  return true;
}

// Gives the typed text even while the placeholder is on screen, so an empty box yields an empty
// string.
bool EditBox::getDisplayedText(std::string& out) const {
  out = text_;
  return true;
}

// Counts code points, not bytes, so a cut does not split a character: with a limit of 3, "héllo"
// becomes "hél", which is 4 bytes.
std::string EditBox::limited(const std::string& text) const {
  const size_t limit = static_cast<size_t>(maxLength_ > 0 ? maxLength_ : kDefaultMaxLength);
  const size_t length = Utf8::countCodePoints(text);
  if (length <= limit) return text;
  log("EditBox %s: text of %zu characters cut to %zu", getName().c_str(), length, limit);
  return Utf8::firstCodePoints(text, limit);
}

void EditBox::setText(const std::string& text) {
  text_ = limited(text);
  refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refreshLabel();
}

void EditBox::setFontSize(float size) { label_->setFontSize(size); }

void EditBox::setFontColor(const Color3B& color) {
  fontColor_ = color;
  refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  placeholderColor_ = color;
  refreshLabel();
}

void EditBox::setMaxLength(int length) {
  maxLength_ = length;
  setText(text_);
}

bool EditBox::setBackgroundImage(const std::string& image) { return background_.load(image); }

void EditBox::refreshLabel() {
  const bool empty = text_.empty();
  label_->setString(empty ? placeholder_ : text_);
  label_->setColor(empty ? placeholderColor_ : fontColor_);
}

void EditBox::onContentSizeChanged() {
  if (label_) label_->setPosition(8, getContentSize().height / 2);
}

bool EditBox::isEditing() const { return TextInputFocus::getFocused() == this; }

void EditBox::beginEditing() {
  if (isEditing()) return;
  TextInputFocus::clearFocus();
  TextInputFocus::setFocused(this);
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
  if (!isEditing()) return;
  // Focus goes first, so the delegate sees isEditing as false and a nested endEditing returns at
  // once.
  TextInputFocus::setFocused(nullptr);
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

// One refused character rejects the whole insertion: in kNumeric mode "12a" adds nothing.
bool EditBox::accepts(const std::string& utf8) const {
  if (inputMode_ != InputMode::kNumeric && inputMode_ != InputMode::kDecimal && inputMode_ != InputMode::kPhoneNumber)
    return true;
  for (unsigned char c : utf8) {
    const bool ok = std::isdigit(c) || (inputMode_ == InputMode::kDecimal && c == '.') ||
                    (inputMode_ == InputMode::kPhoneNumber && (c == '+' || c == '-' || c == ' '));
    if (!ok) return false;
  }
  return true;
}

void EditBox::insertText(const std::string& utf8) {
  if (utf8.empty() || !accepts(utf8)) return;
  const std::string next = limited(text_ + utf8);
  // In a full box the cut gives back the old text, and no change is reported.
  if (next == text_) return;
  text_ = next;
  refreshLabel();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the start of the last code point: for "aé" (61 C3 A9) it
  // stops at 1 and leaves "a".
  size_t end = text_.size() - 1;
  while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end]))) --end;
  text_.erase(end);
  refreshLabel();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::submit() {
  // The delegate may release the box in its callback, yet endEditing still has to run on it.
  RefPtr<EditBox> keep(this);
  if (delegate_) delegate_->editBoxReturn(this);
  endEditing();
}

void EditBox::onTouchEnded(Touch* touch) {
  const bool inside = isHighlighted() && hitTest(touch->getLocation());
  Widget::onTouchEnded(touch);
  if (inside) beginEditing();
}

void EditBox::onExit() {
  // Ends editing before the box leaves the scene, so it does not keep the focus.
  endEditing();
  Widget::onExit();
}

void EditBox::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
  background_.draw(renderer, transform, getContentSize(), Color4B(color, opacity));
}

}  // namespace engine
