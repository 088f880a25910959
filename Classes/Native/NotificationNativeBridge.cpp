#include "Native/NotificationNativeBridge.h"

#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"

namespace NativeExt {
namespace {
// The shell keeps its own list of what it scheduled, so the argument carries nothing.
constexpr int32_t kCancelEverything = 0;
}  // namespace

void NotificationNativeBridge::initNotification() { callHost(HostMethods::kOnInitNotification); }

void NotificationNativeBridge::registerNotificationOnce(float seconds, const std::string& text, int id) {
  callHost(HostMethods::kOnRegisterNotificationOnce, {seconds, text, id});
}

void NotificationNativeBridge::cancelAll() { callHost(HostMethods::kOnCancelAll, {kCancelEverything}); }

}  // namespace NativeExt
