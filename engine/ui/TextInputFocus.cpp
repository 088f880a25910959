/*
 * Hands typed text, backspace and return to the one focused edit box, a pointer that is not owned
 * and that only EditBox can set from outside. Without a focus the input is refused with false.
 */
#include "ui/TextInputFocus.h"

#include "ui/EditBox.h"

namespace engine {

EditBox* TextInputFocus::focused_ = nullptr;

bool TextInputFocus::insertText(const std::string& utf8) {
  if (!focused_) return false;
  focused_->insertText(utf8);
  return true;
}

bool TextInputFocus::deleteBackward() {
  if (!focused_) return false;
  focused_->deleteBackward();
  return true;
}

bool TextInputFocus::submit() {
  if (!focused_) return false;
  EditBox* box = focused_;
  box->submit();
  return true;
}

void TextInputFocus::clearFocus() {
  // focused_ is not reset here; ending the edit is left to the box.
  if (focused_) focused_->endEditing();
}

void TextInputFocus::setFocused(EditBox* box) { focused_ = box; }

}  // namespace engine
