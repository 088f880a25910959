#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "host/HostPresenter.h"
#include "ui/EditBox.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// Draws the shell's overlays as engine nodes over the running scene, under one node named
// "host_overlay" that moves to each new scene. Modal pieces (dialogs, the video, interstitials)
// swallow every touch under them. Nodes are named for scripts and tests: "host_dialog" with
// "host_dialog_title", "host_dialog_message" and "host_dialog_button_CODE"; "host_text_field";
// "host_video" with "host_video_time" and "host_video_close"; "host_banner";
// "host_interstitial" with "host_interstitial_close"; "host_icon_HANDLE".
class EnginePresenter : public HostPresenter, private engine::EditBoxDelegate {
 public:
  static constexpr int kOverlayZOrder = 100000;
  // The text field's rectangle is given on a screen this many points wide.
  static constexpr float kShellScreenWidth = 360;

  EnginePresenter();
  ~EnginePresenter() override;

  // Told true when the text field starts editing and false when it stops, so the window can
  // start and stop its text input (and with it the input method).
  void setTextInputHandler(std::function<void(bool active)> handler) { textInputHandler_ = std::move(handler); }
  engine::Node* overlay() const { return root_.get(); }
  // Where the text field lies on the running game's screen, in design points.
  static engine::Rect textFieldRect(const HostTextField& field);
  // Ctrl+V: the text into the edit box being typed in, else into the text field on screen, by
  // the box's input rules. False when there is no box or nothing could be inserted.
  bool paste(const std::string& clip);

  void beginFrame() override;
  void showDialog(const HostDialog& dialog, std::function<void(int code)> onAnswer) override;
  void closeDialog() override;
  void showTextField(const HostTextField& field, std::function<void(const std::string& text)> onEdit) override;
  void hideTextField() override;
  void releaseKeyboard() override;
  void showVideo(float seconds, std::function<void()> onClose) override;
  void updateVideo(float secondsLeft) override;
  void closeVideo() override;
  void showBanner(const std::string& label) override;
  void hideBanner() override { discard(banner_); }
  void showInterstitial(const std::string& label, std::function<void()> onClose) override;
  void closeInterstitial() override;
  void showIconAd(int handle, float x, float y, const std::string& label) override;
  void setIconAdVisible(int handle, bool visible) override;
  void removeIconAd(int handle) override;

 private:
  void editBoxEditingDidBegin(engine::EditBox* box) override;
  void editBoxEditingDidEnd(engine::EditBox* box) override;
  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxReturn(engine::EditBox* box) override;

  // Puts the overlay on the running scene when it is elsewhere.
  void attach();
  void place(engine::RefPtr<engine::Node>& slot, engine::Node* node, int zOrder);
  // Takes a piece off the screen. It stays alive until the next frame: it may be the button
  // whose press is being handled.
  void discard(engine::RefPtr<engine::Node>& slot);
  engine::Node* buildDialog(const HostDialog& dialog, std::function<void(int code)> onAnswer) const;
  engine::Node* buildVideo(float seconds, std::function<void()> onClose);

  engine::RefPtr<engine::Node> root_;
  engine::RefPtr<engine::Node> dialog_, textField_, video_, banner_, interstitial_;
  std::map<int, engine::RefPtr<engine::Node>> icons_;
  std::vector<engine::RefPtr<engine::Node>> discarded_;
  engine::Text* videoTime_ = nullptr;
  std::function<void(const std::string& text)> onEdit_;
  std::function<void(bool active)> textInputHandler_;
};
