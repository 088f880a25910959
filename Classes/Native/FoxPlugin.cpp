/*
 * Turns each call into one callHost lookup and keeps no state of its own. Arguments become
 * HostValues in the order written, and the table compares their count and kinds with the key's
 * signature before anything runs. Without a registered host method the calls do nothing, and no
 * result tells the caller.
 */
#include "Native/FoxPlugin.h"

#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"

namespace NativeExt {

void FoxPlugin::sendConversion(const std::string& url) { callHost(HostMethods::kFoxSendConversion, {url}); }

// This overload has its own key, so a host that registered only the one-argument form does nothing
// here.
void FoxPlugin::sendConversion(const std::string& url, const std::string& buid) {
  callHost(HostMethods::kFoxSendConversionWithBuid, {url, buid});
}

void FoxPlugin::sendStartSession() { callHost(HostMethods::kFoxSendStartSession); }

void FoxPlugin::sendLtv(int ltvId) { callHost(HostMethods::kFoxSendLtv, {ltvId}); }

// The order follows the signature (ILjava/lang/String;)V: the int first, then the text. Swapped,
// the call would be logged and dropped.
void FoxPlugin::sendLtv(int ltvId, const std::string& buid) {
  callHost(HostMethods::kFoxSendLtvWithBuid, {ltvId, buid});
}

void FoxPlugin::addParameter(const std::string& name, const std::string& value) {
  callHost(HostMethods::kFoxAddParameter, {name, value});
}

void FoxPlugin::sendEvent(const std::string& eventName, int ltvId) {
  callHost(HostMethods::kFoxSendEvent, {eventName, ltvId});
}

void FoxPlugin::sendEvent(const std::string& eventName, int ltvId, const std::string& buid) {
  callHost(HostMethods::kFoxSendEventWithBuid, {eventName, ltvId, buid});
}

// Both arguments are strings, so the table's kind check cannot notice if they are swapped.
void FoxPlugin::sendUserInfo(const std::string& userId, const std::string& attributes) {
  callHost(HostMethods::kFoxSendUserInfo, {userId, attributes});
}

void FoxPlugin::notifyManager(const std::string& senderId) { callHost(HostMethods::kFoxNotifyManager, {senderId}); }

void FoxPlugin::updateFrom2_10_4g() { callHost(HostMethods::kFoxUpdateFrom2_10_4g); }

}  // namespace NativeExt
