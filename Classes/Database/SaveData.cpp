/*
 * Mirrors the two switches between memory and the key-value store: init reads them, the setters
 * write through.
 */
#include "Database/SaveData.h"

#include "BuildSettings.h"
#include "base/KeyValueStore.h"

SaveData::SaveData() : appVersion(build_settings::kAppVersion) {}

SaveData::~SaveData() = default;

void SaveData::setSound(bool on) {
  // Before init this compares with the default false, so passing false then writes nothing.
  if (on == sound) return;
  sound = on;
  engine::KeyValueStore::getInstance().setBoolForKey(kSoundKey, on);
}

void SaveData::setPush(bool on) {
  if (on == push) return;
  push = on;
  engine::KeyValueStore::getInstance().setBoolForKey(kPushKey, on);
}

bool SaveData::init() {
  auto& store = engine::KeyValueStore::getInstance();
  push = store.getBoolForKey(kPushKey, false);
  sound = store.getBoolForKey(kSoundKey, false);
  return true;
}
