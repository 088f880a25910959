#pragma once
#include <string>

#include "base/Value.h"

namespace engine {

// Small persistent settings: bool, int, float and string values under string keys, kept in
// one JSON file in the writable directory. Every set replaces the file atomically, so a crash
// at any instant leaves the previous or the new content. A missing key reads as the default.
class KeyValueStore {
 public:
  static KeyValueStore& getInstance();
  static constexpr const char* kFileName = "settings.json";

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  float getFloatForKey(const std::string& key, float defaultValue = 0.f);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
  bool hasKey(const std::string& key);

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setStringForKey(const std::string& key, const std::string& value);
  void deleteValueForKey(const std::string& key);

  // Number of times the file has been written since start (tests count writes with it).
  int getWriteCount() const { return writeCount_; }
  // Forget what was loaded; the next access reads the file of the current writable directory.
  void reload();
  std::string getFilePath() const;

 private:
  KeyValueStore() = default;
  void ensureLoaded();
  void set(const std::string& key, Value value);
  bool save();

  bool loaded_ = false;
  ValueMap values_;
  int writeCount_ = 0;
};

}  // namespace engine
