/*
 * Checks that SaveData's switches start as false, reach the KeyValueStore and are read back by a
 * new object, and that GameData is a single shared object. The store's write counter shows whether
 * a setter really wrote.
 */
#include <gtest/gtest.h>

#include "Database/GameData.h"
#include "base/KeyValueStore.h"
#include "TestSupport.h"

using engine::KeyValueStore;

TEST(SaveDataTest, SwitchesReadFalseOnAFreshInstall) {
  testing_support::TempWritableDir dir;
  engine::RefPtr<SaveData> data(new SaveData());
  // Gives up the reference held since new, leaving the RefPtr as owner.
  data->release();
  EXPECT_TRUE(data->init());
  EXPECT_FALSE(data->getSound());
  EXPECT_FALSE(data->getPush());
  EXPECT_EQ(data->getSettingVersion(), "0.0.0");
  EXPECT_EQ(data->getWordVersion(), "0.0.0");
}

// The store is written only when a switch changes, and what is written is read back.
TEST(SaveDataTest, SwitchWritesTheStoreOnlyWhenItChanges) {
  testing_support::TempWritableDir dir;
  auto& store = KeyValueStore::getInstance();
  engine::RefPtr<SaveData> data(new SaveData());
  data->release();
  data->init();
  int writes = store.getWriteCount();
  data->setSound(true);
  data->setSound(true);
  EXPECT_EQ(store.getWriteCount(), writes + 1);
  // False is already the value of an unset switch, so nothing is written.
  data->setPush(false);
  EXPECT_EQ(store.getWriteCount(), writes + 1);
  data->setPush(true);
  EXPECT_EQ(store.getWriteCount(), writes + 2);

  // Makes the checks below read what was stored, not what is still in memory.
  store.reload();
  EXPECT_TRUE(store.getBoolForKey("ZephyraSnd"));
  EXPECT_TRUE(store.getBoolForKey("ZephyraPush"));
  engine::RefPtr<SaveData> again(new SaveData());
  again->release();
  again->init();
  EXPECT_TRUE(again->getSound());
  EXPECT_TRUE(again->getPush());
}

TEST(SaveDataTest, GameDataIsOneObjectWithItsReadyFlag) {
  testing_support::TempWritableDir dir;
  GameData* data = GameData::getInstance();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data, GameData::getInstance());
  data->setReady(true);
  EXPECT_TRUE(data->init());
  EXPECT_TRUE(data->getReady());
  // The object outlives this test, so the flag is put back.
  data->setReady(false);
}
