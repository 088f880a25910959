#pragma once
#include <map>
#include <optional>

#include "host/HostPresenter.h"

// Draws nothing; keeps what is on screen so that tests and scripts can look at it and press
// its buttons.
class HeadlessPresenter : public HostPresenter {
 public:
  struct IconAd {
    float x = 0, y = 0;
    std::string label;
    bool visible = true;
  };

  void showDialog(const HostDialog& dialog, std::function<void(int code)> onAnswer) override;
  void closeDialog() override;
  void showTextField(const HostTextField& field, std::function<void(const std::string& text)> onEdit) override;
  void hideTextField() override;
  void releaseKeyboard() override { keyboardReleased_ = true; }
  void showVideo(float seconds, std::function<void()> onClose) override;
  void updateVideo(float secondsLeft) override { videoSecondsLeft_ = secondsLeft; }
  void closeVideo() override;
  void showBanner(const std::string& label) override { banner_ = label; }
  void hideBanner() override { banner_.clear(); }
  void showInterstitial(const std::string& label, std::function<void()> onClose) override;
  void closeInterstitial() override;
  void showIconAd(int handle, float x, float y, const std::string& label) override;
  void setIconAdVisible(int handle, bool visible) override;
  void removeIconAd(int handle) override { iconAds_.erase(handle); }

  const std::optional<HostDialog>& dialog() const { return dialog_; }
  // The answer callback of the dialog shown last, kept after it closed, as a shell that
  // reports a press twice would use it.
  std::function<void(int code)> lastDialogAnswer() const { return onAnswer_; }
  const std::optional<HostTextField>& textField() const { return textField_; }
  // What the player types, as the text input reports it.
  void edit(const std::string& text);
  bool keyboardReleased() const { return keyboardReleased_; }
  bool videoShown() const { return videoShown_; }
  float videoSecondsLeft() const { return videoSecondsLeft_; }
  // The player's press on the video's close button.
  void closeVideoEarly();
  const std::string& banner() const { return banner_; }
  const std::optional<std::string>& interstitial() const { return interstitial_; }
  void pressInterstitialClose();
  const std::map<int, IconAd>& iconAds() const { return iconAds_; }

 private:
  std::optional<HostDialog> dialog_;
  std::function<void(int code)> onAnswer_;
  std::optional<HostTextField> textField_;
  std::function<void(const std::string&)> onEdit_;
  bool keyboardReleased_ = false;
  bool videoShown_ = false;
  float videoSecondsLeft_ = 0;
  std::function<void()> onVideoClose_;
  std::string banner_;
  std::optional<std::string> interstitial_;
  std::function<void()> onInterstitialClose_;
  std::map<int, IconAd> iconAds_;
};
