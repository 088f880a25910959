#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Native/OneShotCallback.h"

namespace NativeExt {

// The activity's general services: browser, text field, dialogs, analytics, version, restart.
// Every operation calls its host method; without one it does nothing (false, "").
class CommonNativeBridge {
 public:
  using Callback = std::function<void(int code)>;

  static void launchBrowser(const std::string& url);
  static void initTextField(float x, float y, float width, float height, const std::string& hint);
  static void setTextFieldVisible(bool visible);
  static void setTextFieldString(const std::string& text);
  static std::string getTextFieldString();
  static void deleteKeyboard();
  static bool isInstalledApp(const std::string& package);
  static bool canSatisfyIconAdOSVersion();
  static void sendScreen(const std::string& name);
  // `value` stays here: the host's event takes the three texts only.
  static void sendEvent(const std::string& category, const std::string& action, const std::string& label, int value);

  // Both dialogs store `callback` as the one answer awaited, replacing any earlier one.
  static void showMsgBox(Callback callback, const std::string& text);
  // The shell's buttons answer with their position: 0 for the first label, 1, 2. An absent
  // `never` reaches the shell as "" and the dialog then has no third button.
  static void showReview(Callback callback, const std::string& title, const std::string& text, const std::string& yes,
                         const std::string& no, const std::optional<std::string>& never = std::nullopt);

  static std::string getAppVersion();
  static void restartApp();
  static void reloadIntent();

  // The shell's answer to the dialog on screen: runs the stored callback once.
  static void cbReview(int code);

 private:
  static OneShotCallback& _func();
};

}  // namespace NativeExt
