#pragma once
#include <functional>
#include <string>
#include <vector>

// What the desktop shell puts on screen over the running game. The host logic owns the state
// (which dialog is open, the text field's content, the video's time left) and tells the
// presenter what to show; the presenter reports the player's presses back through the
// callbacks it is given. A headless presenter only keeps what it was told.

struct HostDialogButton {
  std::string label;
  int code = 0;  // what the game receives when this button is pressed
};

struct HostDialog {
  std::string title;  // may be empty (the message box has none)
  std::string message;
  std::vector<HostDialogButton> buttons;
};

// The share text field. The rectangle is the one the game asked for, in the shell's units:
// points from the top-left corner of a 360-point-wide screen.
struct HostTextField {
  float x = 0, y = 0, width = 0, height = 0;
  std::string placeholder;
  std::string text;
};

class HostPresenter {
 public:
  virtual ~HostPresenter() = default;

  // At the start of every host pump, before anything is shown or closed in it.
  virtual void beginFrame() {}

  // A modal dialog, replacing the one on screen. `onAnswer` receives the pressed button's code.
  virtual void showDialog(const HostDialog& dialog, std::function<void(int code)> onAnswer) = 0;
  virtual void closeDialog() = 0;

  // Shows the text input, or updates it when it is already shown. `onEdit` receives the whole
  // content after each edit the player makes (text input, so an input method works).
  virtual void showTextField(const HostTextField& field, std::function<void(const std::string& text)> onEdit) = 0;
  virtual void hideTextField() = 0;
  virtual void releaseKeyboard() = 0;

  // The rewarded video: a full-screen overlay with its time left and a close button.
  virtual void showVideo(float seconds, std::function<void()> onClose) = 0;
  virtual void updateVideo(float secondsLeft) = 0;
  virtual void closeVideo() = 0;

  // Ad placeholders: the banner strip, an interstitial that the player closes, icon ads at
  // display positions (pixels from the top-left).
  virtual void showBanner(const std::string& label) = 0;
  virtual void hideBanner() = 0;
  virtual void showInterstitial(const std::string& label, std::function<void()> onClose) = 0;
  virtual void closeInterstitial() = 0;
  virtual void showIconAd(int handle, float x, float y, const std::string& label) = 0;
  virtual void setIconAdVisible(int handle, bool visible) = 0;
  virtual void removeIconAd(int handle) = 0;
};
