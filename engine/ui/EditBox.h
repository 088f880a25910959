/*
 * Declares a text field and the listener it reports to. The text input focus drives editing
 * through beginEditing, insertText, deleteBackward, submit and endEditing, while setters change
 * text and look without notifying the delegate.
 */
#pragma once
#include <string>

#include "ui/WidgetImage.h"
#include "ui/Widget.h"

namespace engine {

class EditBox;
class Text;

// Hears of editing after the box has changed its own state. Only editBoxReturn must be
// implemented; the others do nothing by default.
class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* box) {}
  virtual void editBoxEditingDidEnd(EditBox* box) {}
  // Sent for typed or deleted text that really changed, not for setText or setMaxLength.
  virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
  // Sent by submit while the box still has the focus; editBoxEditingDidEnd follows.
  virtual void editBoxReturn(EditBox* box) = 0;
};

// A one-line text field over a background picture. A tap gives it the text input focus
// (see TextInputFocus); the placeholder shows while it is empty.
class EditBox : public Widget {
 public:
  // Only kNumeric, kDecimal and kPhoneNumber restrict what insertText takes; the other modes
  // accept any text.
  enum class InputMode { kAny, kEmailAddress, kNumeric, kPhoneNumber, kUrl, kDecimal, kSingleLine };
  enum class InputFlag { kPassword, kSensitive, kInitialCapsWord, kInitialCapsSentence, kInitialCapsAllCharacters };
  enum class KeyboardReturnType { kDefault, kDone, kSend, kSearch, kGo };

  static EditBox* create(const Size& size, const std::string& backgroundImage);
  ~EditBox() override;
  std::string getDescription() const override { return "EditBox"; }
  bool init() override;
  bool getDisplayedText(std::string& out) const override;

  // The delegate is not owned: it must outlive its use by the box or be reset to nullptr, since
  // even leaving the scene can call it.
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }
  // Cut to the maximum length; no change event.
  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFontSize(float size);
  void setFontColor(const Color3B& color);
  void setPlaceholderFontColor(const Color3B& color);
  // In characters (UTF-8 code points); 0 or less: kDefaultMaxLength. A longer text is cut (logged).
  static constexpr int kDefaultMaxLength = 256;
  // Applies to the present text at once, which may shorten it.
  void setMaxLength(int length);
  // Returns the value as set, so 0 and not 256 when the default applies.
  int getMaxLength() const { return maxLength_; }
  void setInputMode(InputMode mode) { inputMode_ = mode; }
  InputMode getInputMode() const { return inputMode_; }
  void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
  void setReturnType(KeyboardReturnType type) { returnType_ = type; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  bool setBackgroundImage(const std::string& image);

  // Editing, as the text input focus drives it.
  void beginEditing();
  void endEditing();
  bool isEditing() const;
  void insertText(const std::string& utf8);
  void deleteBackward();
  void submit();

  void onExit() override;
  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 protected:
  void onTouchEnded(Touch* touch) override;
  void onContentSizeChanged() override;

 private:
  void refreshLabel();
  bool accepts(const std::string& utf8) const;
  std::string limited(const std::string& text) const;
  // text_ stays within the length limit because setText, insertText and setMaxLength all pass
  // through limited.
  std::string text_, placeholder_;
  // Null until init creates it; the font and text setters use it unchecked, so init must have run.
  Text* label_ = nullptr;
  Color3B fontColor_ = Color3B::WHITE, placeholderColor_ = Color3B::GRAY;
  int maxLength_ = 0;
  InputMode inputMode_ = InputMode::kAny;
  InputFlag inputFlag_ = InputFlag::kSensitive;
  KeyboardReturnType returnType_ = KeyboardReturnType::kDefault;
  EditBoxDelegate* delegate_ = nullptr;
  WidgetImage background_;
};

}  // namespace engine
