#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Game/GameScene.h"
#include "TestSupport.h"
#include "base/Geometry.h"

namespace engine {
class RecordingAudioBackend;
class Scene;
class Touch;
}  // namespace engine

// A map of the stage size (30 × 33 tiles) on the bundled tile set, with the given layers.
std::string stageTmx(const std::string& layers);
// A tile layer of the stage size with `gid` at (column, row), the rest empty.
std::string tileLayerWith(const std::vector<std::pair<std::pair<int, int>, int>>& tiles);
// An object group of `<object id=".." OBJECT` lines (ids filled in); OBJECT ends with "/>",
// or with ">" and nested elements, which get their closing tag.
std::string objectGroup(const std::string& name, const std::vector<std::string>& objects);
// The text of a file of the repository.
std::string repositoryFile(const std::string& path);

// A bundled stage or event map, for tests that play every one of them.
struct BundledStage {
  std::string file;  // relative to the repository
  StageType type;
  int id;
};
void PrintTo(const BundledStage& stage, std::ostream* out);
// Every map under content/stages and content/events, in file order.
std::vector<BundledStage> bundledStages();
// The test name of a bundled stage: its file's stem ("stage_07").
std::string bundledStageName(const testing::TestParamInfo<BundledStage>& info);

// A model with one playable stage (normal stage 1 unless set), the tutorial done, character 1,
// the bundled resources and a recording audio backend; scenes built through GameScene::createScene
// and run by the director at 1/60 s a frame.
class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh model: character 1 equipped, the tutorial done, area 1 of colour type 2, the
  // bundled line material.
  void prepareModel();
  // Puts the map under the current stage and opens a play scene of it.
  GameScene* open(const std::string& tmx, StageType type = StageType::kNormal, int id = 1);
  void frames(int count);
  // A finger on the scene's touch listener.
  void touch(const std::string& phase, const engine::Vec2& at, int id = 0);
  void stroke(const std::vector<engine::Vec2>& points, int id = 0);
  void pressDrop();
  int countPlayed(const std::string& effect) const;
  int countLogged(const std::string& fragment) const;

  testing_support::TempWritableDir dir;
  testing_support::LogCapture log;
  GameScene* play = nullptr;
  engine::RecordingAudioBackend* audio = nullptr;
  std::vector<std::string> savedPaths;
  std::vector<engine::Touch*> fingers;
};
