#pragma once
#include <string>

namespace NativeExt {

// Local notifications scheduled through the shell.
class NotificationNativeBridge {
 public:
  static void initNotification();
  // One notification `seconds` from now; a later one with the same `id` replaces it.
  static void registerNotificationOnce(float seconds, const std::string& text, int id);
  // Cancels every notification registered through registerNotificationOnce.
  static void cancelAll();
};

}  // namespace NativeExt
