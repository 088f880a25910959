/*
 * Keeps the one dialog on screen and turns a press, a key or a scripted label into a single reply
 * code. Everything that shows a dialog goes through show(), which gives it a new serial, and
 * everything that answers one goes through answer(), which compares serials, closes the dialog and
 * then replies. dismiss() is the way out without a reply.
 */
#include "host/DialogController.h"

#include "base/Log.h"

namespace {
constexpr char kOkLabel[] = "OK";
}  // namespace

DialogController::DialogController(HostPresenter& presenter, std::function<void(int code)> reply)
    : presenter_(presenter), reply_(std::move(reply)) {}

void DialogController::showMessage(const std::string& text) { show(HostDialog{"", text, {{kOkLabel, 0}}}); }

void DialogController::showReview(const std::string& title, const std::string& text, const std::string& first,
                                  const std::string& second, const std::string& third) {
  HostDialog dialog{title, text, {}};
  const std::string* labels[] = {&first, &second, &third};
  // The code is the label's position, not the button's: labels "Later", "" and "Store" give two
  // buttons with codes 0 and 2.
  for (int code = 0; code < 3; ++code) {
    if (!labels[code]->empty()) dialog.buttons.push_back({*labels[code], code});
  }
  if (dialog.buttons.empty()) {
    engine::log("host: review dialog without button labels; showing \"%s\"", kOkLabel);
    dialog.buttons.push_back({kOkLabel, 0});
  }
  show(std::move(dialog));
}

void DialogController::show(HostDialog dialog) {
  if (current_) engine::log("host: dialog \"%s\" replaced by a new one", current_->message.c_str());
  current_ = std::move(dialog);
  // The presenter's callback keeps this serial, so a press arriving from a replaced dialog no
  // longer matches.
  const unsigned serial = ++serial_;
  presenter_.showDialog(*current_, [this, serial](int code) { answer(serial, code); });
}

void DialogController::answer(unsigned serial, int code) {
  if (!current_ || serial != serial_) {
    engine::log("host: press on a dialog that is no longer on screen ignored");
    return;
  }
  // The dialog is cleared before the reply, so a reply that shows a new dialog does not have it
  // closed again here.
  current_.reset();
  presenter_.closeDialog();
  reply_(code);
}

bool DialogController::answerByLabel(const std::string& label, std::string& error) {
  if (!current_) {
    error = "no dialog on screen";
    return false;
  }
  std::string labels;
  for (const HostDialogButton& button : current_->buttons) {
    if (button.label == label) {
      // answer() destroys the dialog that `button` refers to, so nothing may use it afterwards.
      answer(serial_, button.code);
      return true;
    }
    labels += (labels.empty() ? "\"" : ", \"") + button.label + "\"";
  }
  error = "the dialog has no button \"" + label + "\" (buttons: " + labels + ")";
  return false;
}

const HostDialogButton* DialogController::buttonWithCode(int code) const {
  if (!current_) return nullptr;
  for (const HostDialogButton& button : current_->buttons) {
    if (button.code == code) return &button;
  }
  return nullptr;
}

bool DialogController::pressDefault() {
  const HostDialogButton* button = buttonWithCode(kReviewCode);
  if (!button) button = buttonWithCode(kLaterCode);
  if (!button && current_ && !current_->buttons.empty()) button = &current_->buttons.front();
  if (!button) return false;
  answer(serial_, button->code);
  return true;
}

bool DialogController::dismiss() {
  if (!current_) return false;
  current_.reset();
  // Retires the serial held by the dismissed dialog's buttons.
  ++serial_;
  presenter_.closeDialog();
  return true;
}

bool DialogController::pressCancel() {
  const HostDialogButton* button = buttonWithCode(kLaterCode);
  if (!button) {
    if (current_) engine::log("host: the dialog has no \"later\" button; Esc ignored");
    return false;
  }
  answer(serial_, button->code);
  return true;
}
