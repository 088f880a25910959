#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "PlayFixture.h"

namespace {

struct BundledStage {
  std::string file;  // relative to the repository
  StageType type;
  int id;
};

void PrintTo(const BundledStage& stage, std::ostream* out) { *out << stage.file; }

std::vector<BundledStage> bundledStages() {
  std::vector<BundledStage> stages;
  for (const auto& [folder, type] : {std::pair{"stages", StageType::kNormal}, std::pair{"events", StageType::kEvent}}) {
    const std::filesystem::path dir = std::filesystem::path(TAVISU_SOURCE_DIR) / "content" / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().stem().string();  // "stage_07", "event_02"
      if (entry.path().extension() != ".tmx" || name.find('_') == std::string::npos) continue;
      stages.push_back({std::string("content/") + folder + "/" + entry.path().filename().string(), type,
                        std::stoi(name.substr(name.find('_') + 1))});
    }
  }
  std::sort(stages.begin(), stages.end(), [](const BundledStage& a, const BundledStage& b) { return a.file < b.file; });
  return stages;
}

// A stage the ball clears by falling, before the player has drawn anything, is no puzzle: every
// bundled stage must need its lines. The drop is tried early and late, as moving gimmicks put
// different things under the ball.
class BareDropTest : public PlayTest, public testing::WithParamInterface<BundledStage> {};

TEST_P(BareDropTest, ABareDropDoesNotClearTheStage) {
  const BundledStage& stage = GetParam();
  const std::string tmx = repositoryFile(stage.file);
  ASSERT_FALSE(tmx.empty()) << stage.file;
  for (int wait : {30, 150}) {
    SCOPED_TRACE("drop after " + std::to_string(wait) + " frames");
    prepareModel();
    open(tmx, stage.type, stage.id);
    frames(wait);
    pressDrop();
    frames(12 * 60);
    EXPECT_EQ(play->getChildByName("popupSuccess"), nullptr) << stage.file << " is cleared without a line";
  }
}

INSTANTIATE_TEST_SUITE_P(Bundled, BareDropTest, testing::ValuesIn(bundledStages()),
                         [](const testing::TestParamInfo<BundledStage>& info) {
                           std::string name = std::filesystem::path(info.param.file).stem().string();
                           return name;
                         });

}  // namespace
