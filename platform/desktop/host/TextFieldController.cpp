#include "host/TextFieldController.h"

#include "base/Log.h"

void TextFieldController::create(float x, float y, float width, float height, const std::string& placeholder) {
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
  if (field_ && visible_) field_->text = text;
}
