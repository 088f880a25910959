#pragma once
#include <optional>
#include <string>

#include "host/HostPresenter.h"
#include "ui/EditBox.h"

// The share text field: made by initTextField (hidden and empty, with its placeholder), shown
// and hidden by the game, filled by the game or by typing.
class TextFieldController {
 public:
  explicit TextFieldController(HostPresenter& presenter) : presenter_(presenter) {}

  void create(float x, float y, float width, float height, const std::string& placeholder);
  void setVisible(bool visible);
  void setText(const std::string& text);
  // "" before the field exists.
  std::string text() const { return field_ ? field_->text : std::string(); }
  bool isVisible() const { return field_ && visible_; }
  const std::optional<HostTextField>& field() const { return field_; }
  void releaseKeyboard() { presenter_.releaseKeyboard(); }
  // Hides the field and forgets it, as before initTextField.
  void destroy();
  // Appends at the end, as typing does; false with `error` when no field is on screen.
  bool type(const std::string& text, std::string& error);
  // What Ctrl+V inserts into a box of `mode`: line breaks as "\n" (blanks in a single-line box),
  // other control characters dropped; "" for text that is not UTF-8. The box's own rules (digits
  // only, the maximum length) apply when it is inserted.
  static std::string pastedText(const std::string& clip, engine::EditBox::InputMode mode);

 private:
  void present();
  void edited(const std::string& text);

  HostPresenter& presenter_;
  std::optional<HostTextField> field_;
  bool visible_ = false;
};
