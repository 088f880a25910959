#pragma once
#include <map>
#include <string>

#include "base/Ref.h"

// The two switches kept in the key-value store ("ZephyraPush", "ZephyraSnd") and the
// version texts of the running app.
class SaveData : public engine::Ref {
 public:
  static constexpr const char* kPushKey = "ZephyraPush";
  static constexpr const char* kSoundKey = "ZephyraSnd";

  SaveData();
  virtual ~SaveData();

  virtual std::string getAppVersion() const { return appVersion; }
  virtual void setAppVersion(std::string version) { appVersion = std::move(version); }
  virtual std::string getSettingVersion() const { return settingVersion; }
  virtual void setSettingVersion(std::string version) { settingVersion = std::move(version); }
  virtual std::string getWordVersion() const { return wordVersion; }
  virtual void setWordVersion(std::string version) { wordVersion = std::move(version); }
  virtual bool getSound() const { return sound; }
  // Writes the store only when the switch changes.
  virtual void setSound(bool on);
  virtual bool getPush() const { return push; }
  virtual void setPush(bool on);
  // Reads both switches from the store (false when absent). Returns true.
  virtual bool init();

  void save() {}
  void loadMaster() {}
  void loadBaseDB() {}
  void setLastPlayedAt(const std::string&) {}

 protected:
  std::map<std::string, std::string> values;
  std::string appVersion;
  std::string settingVersion = "0.0.0";
  std::string wordVersion = "0.0.0";
  bool sound = false;
  bool push = false;
};
