/*
 * Checks a replay log that is written step by step: the test reads the file back after open,
 * begin, drop and close while the replay object still lives, so text left in a buffer would fail
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ExerciseReplay.h"

namespace {

std::string onDisk(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the file holds at each moment is what a crash at that moment would leave.
TEST(ExerciseReplayTest, EachStepIsOnDiskBeforeItRunsAndARefusedOneLeaves) {
  const std::string path = (std::filesystem::temp_directory_path() / "exercise_replay_test.script").string();
  ExerciseReplay replay;
  ASSERT_TRUE(replay.open(path, "# header\n"));
  EXPECT_EQ(onDisk(path), "# header\n");
  replay.begin("stroke 100 400 180 420 260 500");
  EXPECT_EQ(onDisk(path), "# header\nstroke 100 400 180 420 260 500\n") << "the step a crash would end in";
  replay.begin("tap 480 200");
  replay.drop();
  EXPECT_EQ(onDisk(path), "# header\nstroke 100 400 180 420 260 500\n") << "a refused step never ran";
  replay.begin("key escape");
  replay.close("# done");
  EXPECT_EQ(onDisk(path), "# header\nstroke 100 400 180 420 260 500\nkey escape\n# done\n");
  std::filesystem::remove(path);
  // A file that cannot be created makes open return false, here because the parent directory does
  // not exist.
  EXPECT_FALSE(replay.open("/nonexistent/dir/replay.script", "# header\n"));
}

}  // namespace
