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

// A file that is not the store's is refused whole, never half read: bytes that are no JSON,
// and a number beyond a double (on which picojson throws).
TEST(KeyValueStoreTest, AnUnreadableFileStartsFromDefaultsWithoutCrashing) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"not json", "\x01\x02 not json"}, {"a number beyond a double", "{\"coins\": 1e999, \"name\": \"ok\"}"}};
  for (const auto& c : cases) {
    testing_support::TempWritableDir dir;
    testing_support::LogCapture logs;
    auto& store = KeyValueStore::getInstance();
    {
      std::ofstream out(store.getFilePath(), std::ios::binary);
      out << c.text;
    }
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("coins", 3), 3) << c.name;
    EXPECT_EQ(store.getStringForKey("name"), "") << c.name;
    EXPECT_TRUE(logs.contains("not readable")) << c.name;
  }
}
