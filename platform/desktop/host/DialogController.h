#pragma once
#include <functional>
#include <optional>
#include <string>

#include "host/HostPresenter.h"

// The shell's modal dialogs: the message box and the review request. One dialog is on screen at
// a time; a new one replaces it, as the game's stored callback is replaced. The first press
// closes the dialog and sends its code; later presses of the same dialog are ignored.
class DialogController {
 public:
  DialogController(HostPresenter& presenter, std::function<void(int code)> reply);

  // One "OK" button answering 0.
  void showMessage(const std::string& text);
  // The buttons answer with their position: `first` 0, `second` 1, `third` 2. Empty labels
  // have no button; with none at all an "OK" answers 0.
  void showReview(const std::string& title, const std::string& text, const std::string& first,
                  const std::string& second, const std::string& third);

  const std::optional<HostDialog>& current() const { return current_; }
  // Presses the button of the dialog on screen labelled `label`; false with `error` when there
  // is no dialog or no such button.
  bool answerByLabel(const std::string& label, std::string& error);
  // The keyboard: Enter presses the default button (code 1, the review dialog's "review", when
  // there is one; else code 0, "OK" or "later"), Esc the cancel one (code 0). False when no
  // dialog is on screen or it has no such button.
  bool pressDefault();
  bool pressCancel();
  // Takes the dialog off the screen unanswered; a later press on it is ignored. False when
  // none is on screen.
  bool dismiss();

 private:
  static constexpr int kLaterCode = 0, kReviewCode = 1;
  const HostDialogButton* buttonWithCode(int code) const;
  void show(HostDialog dialog);
  void answer(unsigned serial, int code);

  HostPresenter& presenter_;
  std::function<void(int code)> reply_;
  std::optional<HostDialog> current_;
  unsigned serial_ = 0;  // names the dialog on screen, so a press on an older one is ignored
};
