#pragma once
#include <string>

namespace engine {

class EditBox;

// The edit box that receives typed text. The host's key and text events end here: the desktop
// loop forwards SDL text input, backspace and return; scripts do the same.
class TextInputFocus {
 public:
  // Appends UTF-8 text to the focused box (cut to its maximum length). False without a focus.
  static bool insertText(const std::string& utf8);
  // Removes the last character. False without a focus.
  static bool deleteBackward();
  // The return key: the box's return event, then it loses the focus. False without a focus.
  static bool submit();
  static bool hasFocus() { return focused_ != nullptr; }
  static EditBox* getFocused() { return focused_; }
  // Ends editing of the focused box, if any (its editing-did-end event).
  static void clearFocus();

 private:
  friend class EditBox;
  static void setFocused(EditBox* box);
  static EditBox* focused_;
};

}  // namespace engine
