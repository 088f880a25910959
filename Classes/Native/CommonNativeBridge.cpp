/*
 * Forwards the game's general requests to the host by packing their arguments into a list and
 * passing it to callHost with a key from HostMethods. Texts and flags come back as the call's
 * result, while the two dialogs answer through cbReview. Both dialogs share the one holder in
 * _func(), so opening a second one replaces a callback still waiting.
 */
#include "Native/CommonNativeBridge.h"

#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"
#include "base/Log.h"

namespace NativeExt {
OneShotCallback& CommonNativeBridge::_func() {
  static OneShotCallback* holder = new OneShotCallback();  // lives for the whole process
  return *holder;
}

void CommonNativeBridge::launchBrowser(const std::string& url) { callHost(HostMethods::kLaunchBrowser, {url}); }

void CommonNativeBridge::initTextField(float x, float y, float width, float height, const std::string& hint) {
  callHost(HostMethods::kInitTextField, {x, y, width, height, hint});
}

void CommonNativeBridge::setTextFieldVisible(bool visible) { callHost(HostMethods::kSetTextFieldVisible, {visible}); }

void CommonNativeBridge::setTextFieldString(const std::string& text) {
  callHost(HostMethods::kSetTextFieldString, {text});
}

std::string CommonNativeBridge::getTextFieldString() { return callHost(HostMethods::kGetTextFieldString).asString(); }

void CommonNativeBridge::deleteKeyboard() { callHost(HostMethods::kDeleteKeyboard); }

bool CommonNativeBridge::isInstalledApp(const std::string& package) {
  return callHost(HostMethods::kIsInstalledApp, {package}).asBoolean();
}

bool CommonNativeBridge::canSatisfyIconAdOSVersion() {
  return callHost(HostMethods::kCanSatisfyIconAdOSVersion).asBoolean();
}

void CommonNativeBridge::sendScreen(const std::string& name) { callHost(HostMethods::kSendScreen, {name}); }

void CommonNativeBridge::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                                   int value) {
  // The signature takes three texts, so adding `value` to this list would fail the table's
  // argument check and the event would not be sent.
  callHost(HostMethods::kSendEvent, {category, action, label});
}

void CommonNativeBridge::showMsgBox(Callback callback, const std::string& text) {
  // Stored before the host call, so an answer that arrives while that call is still running finds
  // its callback.
  _func().set(std::move(callback));
  callHost(HostMethods::kShowMsg, {text});
}

void CommonNativeBridge::showReview(Callback callback, const std::string& title, const std::string& text,
                                    const std::string& yes, const std::string& no,
                                    const std::optional<std::string>& never) {
  _func().set(std::move(callback));
  // The signature has five texts and the count must match, so an absent `never` still has to fill
  // the fifth place.
  callHost(HostMethods::kShowMsgReview, {title, text, yes, no, never.value_or("")});
}

std::string CommonNativeBridge::getAppVersion() { return callHost(HostMethods::kGetVerString).asString(); }

void CommonNativeBridge::restartApp() { callHost(HostMethods::kRestartApp); }

void CommonNativeBridge::reloadIntent() { callHost(HostMethods::kReloadIntent); }

void CommonNativeBridge::cbReview(int code) {
  // fire() empties the holder, so a second answer to the same dialog is logged and runs nothing,
  // unless the callback has opened another dialog meanwhile.
  if (!_func().fire(code)) engine::log("CommonNativeBridge::cbReview: code %d arrived with no dialog waiting", code);
}

}  // namespace NativeExt
