/*
 * Keeps one text field and mirrors it to the presenter: a change to a visible field shows the
 * whole field again, and the player's edits come back into the same stored text. Cleaning pasted
 * text is separate and leaves the field alone.
 */
#include "host/TextFieldController.h"

#include "Native/Utf8.h"
#include "base/Log.h"

void TextFieldController::create(float x, float y, float width, float height, const std::string& placeholder) {
  // Hidden now, because destroy would not hide it once visible_ is false.
  if (visible_) presenter_.hideTextField();
  field_ = HostTextField{x, y, width, height, placeholder, ""};
  visible_ = false;
}

void TextFieldController::setVisible(bool visible) {
  if (!field_) {
    engine::log("host: setTextFieldVisible before initTextField ignored");
    return;
  }
  visible_ = visible;
  if (visible_) {
    present();
  } else {
    presenter_.hideTextField();
  }
}

void TextFieldController::destroy() {
  if (visible_) presenter_.hideTextField();
  field_.reset();
  visible_ = false;
}

void TextFieldController::setText(const std::string& text) {
  if (!field_) {
    engine::log("host: setTextFieldString before initTextField ignored");
    return;
  }
  field_->text = text;
  if (visible_) present();
}

bool TextFieldController::type(const std::string& text, std::string& error) {
  if (!isVisible()) {
    error = "no text field on screen";
    return false;
  }
  setText(field_->text + text);
  return true;
}

void TextFieldController::present() {
  presenter_.showTextField(*field_, [this](const std::string& text) { edited(text); });
}

void TextFieldController::edited(const std::string& text) {
  // An edit that arrives after the field was hidden or destroyed is dropped.
  if (field_ && visible_) field_->text = text;
}

std::string TextFieldController::pastedText(const std::string& clip, engine::EditBox::InputMode mode) {
  if (!NativeExt::Utf8::isValid(clip)) {
    engine::log("host: the clipboard holds no UTF-8 text; nothing pasted");
    return "";
  }
  const bool singleLine = mode != engine::EditBox::InputMode::kAny;
  std::string out;
  for (size_t i = 0; i < clip.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(clip[i]);
    if (c == '\r' || c == '\n') {
      // The LF is skipped, so a, CR, LF, b becomes a, one break or blank, b.
      if (c == '\r' && i + 1 < clip.size() && clip[i + 1] == '\n') ++i;  // CR LF is one break
      out += singleLine ? ' ' : '\n';
    } else if (c == '\t') {
      out += ' ';
    } else if (c >= 0x20 && c != 0x7f) {
      // Bytes from 0x80 up pass too, which keeps multi-byte UTF-8 characters whole.
      out += static_cast<char>(c);
    }
  }
  return out;
}
