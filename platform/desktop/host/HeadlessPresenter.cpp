/*
 * Remembers what the host asked to show and plays the player's part by calling the stored
 * callbacks. A press only reports: the video or interstitial stays recorded as shown until the
 * host answers with the matching close call.
 */
#include "host/HeadlessPresenter.h"

void HeadlessPresenter::showDialog(const HostDialog& dialog, std::function<void(int code)> onAnswer) {
  dialog_ = dialog;
  onAnswer_ = std::move(onAnswer);
}

// The answer callback stays, so lastDialogAnswer() still returns it after the close.
void HeadlessPresenter::closeDialog() { dialog_.reset(); }

void HeadlessPresenter::showTextField(const HostTextField& field, std::function<void(const std::string& text)> onEdit) {
  textField_ = field;
  onEdit_ = std::move(onEdit);
  keyboardReleased_ = false;
}

void HeadlessPresenter::hideTextField() {
  textField_.reset();
  onEdit_ = nullptr;
}

void HeadlessPresenter::edit(const std::string& text) {
  if (onEdit_) onEdit_(text);
}

void HeadlessPresenter::showVideo(float seconds, std::function<void()> onClose) {
  videoShown_ = true;
  videoSecondsLeft_ = seconds;
  onVideoClose_ = std::move(onClose);
}

void HeadlessPresenter::closeVideo() {
  videoShown_ = false;
  onVideoClose_ = nullptr;
}

void HeadlessPresenter::closeVideoEarly() {
  // Calls a copy, because the callback may lead to closeVideo(), which empties the member while
  // the call is still running.
  if (auto onClose = onVideoClose_) onClose();
}

void HeadlessPresenter::showInterstitial(const std::string& label, std::function<void()> onClose) {
  interstitial_ = label;
  onInterstitialClose_ = std::move(onClose);
}

void HeadlessPresenter::closeInterstitial() {
  interstitial_.reset();
  onInterstitialClose_ = nullptr;
}

void HeadlessPresenter::pressInterstitialClose() {
  if (auto onClose = onInterstitialClose_) onClose();
}

void HeadlessPresenter::showIconAd(int handle, float x, float y, const std::string& label) {
  iconAds_[handle] = IconAd{x, y, label, true};
}

void HeadlessPresenter::setIconAdVisible(int handle, bool visible) {
  auto it = iconAds_.find(handle);
  // An unknown handle is ignored; indexing the map would add an icon.
  if (it != iconAds_.end()) it->second.visible = visible;
}
