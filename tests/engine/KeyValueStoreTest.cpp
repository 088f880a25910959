#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "base/FileUtils.h"
#include "base/KeyValueStore.h"

using engine::KeyValueStore;

TEST(KeyValueStoreTest, ValuesSurviveAReload) {
  testing_support::TempWritableDir dir;
  auto& store = KeyValueStore::getInstance();
  store.setBoolForKey("flag", true);
  store.setIntegerForKey("count", 42);
  store.setFloatForKey("ratio", 0.5f);
  store.setStringForKey("name", "たびす");
  store.reload();
  EXPECT_TRUE(store.getBoolForKey("flag"));
  EXPECT_EQ(store.getIntegerForKey("count"), 42);
  EXPECT_FLOAT_EQ(store.getFloatForKey("ratio"), 0.5f);
  EXPECT_EQ(store.getStringForKey("name"), "たびす");
  EXPECT_TRUE(store.getBoolForKey("missing", true));
}

// A crash after the temporary file was written but before the rename leaves a stray
// temporary file; the store must read the last complete content and write over the stray.
TEST(KeyValueStoreTest, CrashBetweenWriteAndRenameKeepsOldContent) {
  testing_support::TempWritableDir dir;
  auto& store = KeyValueStore::getInstance();
  store.setIntegerForKey("coins", 10);
  {
    std::ofstream tmp(store.getFilePath() + ".tmp", std::ios::binary);
    tmp << "{\"coins\": 99, \"half";
  }
  store.reload();
  EXPECT_EQ(store.getIntegerForKey("coins"), 10);
  store.setIntegerForKey("coins", 11);
  store.reload();
  EXPECT_EQ(store.getIntegerForKey("coins"), 11);
}

TEST(KeyValueStoreTest, CorruptFileStartsFromDefaultsWithoutCrashing) {
  testing_support::TempWritableDir dir;
  testing_support::LogCapture logs;
  auto& store = KeyValueStore::getInstance();
  {
    std::ofstream out(store.getFilePath(), std::ios::binary);
    out << "\x01\x02 not json";
  }
  store.reload();
  EXPECT_EQ(store.getIntegerForKey("coins", 3), 3);
  EXPECT_TRUE(logs.contains("not readable"));
}

// picojson throws on a number beyond a double; such a file is refused whole, never half read.
TEST(KeyValueStoreBadNumberTest, NumberBeyondADoubleMakesTheFileUnreadable) {
  testing_support::TempWritableDir dir;
  testing_support::LogCapture logs;
  auto& store = KeyValueStore::getInstance();
  {
    std::ofstream out(store.getFilePath(), std::ios::binary);
    out << "{\"coins\": 1e999, \"name\": \"ok\"}";
  }
  store.reload();
  EXPECT_EQ(store.getIntegerForKey("coins", 3), 3);
  EXPECT_EQ(store.getStringForKey("name"), "");
  EXPECT_TRUE(logs.contains("not readable"));
}
