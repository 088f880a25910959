/*
 * Keeps string-keyed settings in a map and mirrors it to one JSON file. Each getter and setter
 * first goes through ensureLoaded, which reads the file into values_ once; a change then edits the
 * map and save writes the whole map back out. reload drops the map and the flag, so the next
 * access reads the file again.
 */
#include "base/KeyValueStore.h"

#include <picojson.h>

#include "base/BoundedJson.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace engine {

KeyValueStore& KeyValueStore::getInstance() {
  static KeyValueStore store;
  return store;
}

std::string KeyValueStore::getFilePath() const { return FileUtils::getInstance().getWritablePath() + kFileName; }

void KeyValueStore::reload() {
  loaded_ = false;
  values_.clear();
}

void KeyValueStore::ensureLoaded() {
  if (loaded_) return;
  // Set before the read, so a missing or malformed file is tried once, not at each access. The map
  // then stays empty and getters return their defaults until a set or a reload.
  loaded_ = true;
  values_.clear();
  bool ok = false;
  std::string text = FileUtils::getInstance().getStringFromFile(getFilePath(), &ok);
  if (!ok) return;
  picojson::value doc;
  std::string err = BoundedJson::parse(text, &doc);
  if (!err.empty() || !doc.is<picojson::object>()) {
    log("KeyValueStore: %s is not readable, starting from defaults", getFilePath().c_str());
    return;
  }
  // The integer test must come before the double one, because picojson also answers is<double>()
  // with true for an int64: 5 loads as an int, 5.5 as a float. Nulls, arrays and objects are not
  // taken over, so the next save leaves them out of the file.
  for (const auto& [key, v] : doc.get<picojson::object>()) {
    if (v.is<bool>()) {
      values_[key] = Value(v.get<bool>());
    } else if (v.is<int64_t>()) {
      values_[key] = Value(static_cast<long long>(v.get<int64_t>()));
    } else if (v.is<double>()) {
      values_[key] = Value(v.get<double>());
    } else if (v.is<std::string>()) {
      values_[key] = Value(v.get<std::string>());
    }
  }
}

bool KeyValueStore::save() {
  picojson::object doc;
  for (const auto& [key, v] : values_) {
    switch (v.getType()) {
      case Value::Type::kBool:
        doc[key] = picojson::value(v.asBool());
        break;
      case Value::Type::kInt:
        doc[key] = picojson::value(static_cast<int64_t>(v.asInt64()));
        break;
      case Value::Type::kFloat:
        doc[key] = picojson::value(v.asDouble());
        break;
      default:
        doc[key] = picojson::value(v.asString());
        break;
    }
  }
  ++writeCount_;
  return FileUtils::getInstance().writeStringToFile(picojson::value(doc).serialize(true), getFilePath());
}

void KeyValueStore::set(const std::string& key, Value value) {
  // Loading has to come first: save writes the map as a whole, so setting one key on an unloaded
  // store would wipe the others from the file.
  ensureLoaded();
  values_[key] = std::move(value);
  save();
}

bool KeyValueStore::hasKey(const std::string& key) {
  ensureLoaded();
  return values_.count(key) > 0;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second.asBool();
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
  ensureLoaded();
  auto it = values_.find(key);
  // The default stands in for a missing key only. A value of another type is converted instead: a
  // stored "7" reads as 7, and "abc" as 0.
  return it == values_.end() ? defaultValue : it->second.asInt();
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second.asFloat();
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second.asString();
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void KeyValueStore::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void KeyValueStore::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

void KeyValueStore::deleteValueForKey(const std::string& key) {
  ensureLoaded();
  // erase returns 0 for an absent key, and then the file is not rewritten.
  if (values_.erase(key)) save();
}

}  // namespace engine
