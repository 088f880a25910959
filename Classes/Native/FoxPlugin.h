#pragma once
#include <string>

namespace NativeExt {

// The F.O.X conversion-tracking kit. The shell hands the activity's context to the kit; the game
// calls sendConversion and sendStartSession, the rest is there for campaigns that need it.
class FoxPlugin {
 public:
  static void sendConversion(const std::string& url);
  static void sendConversion(const std::string& url, const std::string& buid);
  static void sendStartSession();
  static void sendLtv(int ltvId);
  static void sendLtv(int ltvId, const std::string& buid);
  static void addParameter(const std::string& name, const std::string& value);
  static void sendEvent(const std::string& eventName, int ltvId);
  static void sendEvent(const std::string& eventName, int ltvId, const std::string& buid);
  static void sendUserInfo(const std::string& userId, const std::string& attributes);
  static void notifyManager(const std::string& senderId);
  static void updateFrom2_10_4g();
};

}  // namespace NativeExt
