#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Gimmick/GameObject.h"
#include "PlayFixture.h"

namespace {

// The lines of one try: full-width rows or full-height columns every `gap` points across the
// drawable band, so that any track a moving enemy runs along crosses one of them.
std::vector<std::vector<engine::Vec2>> grid(bool rows, float gap) {
  const float base = GameObject::fieldBaseY(), top = base + GameScene::kFieldHeight;
  std::vector<std::vector<engine::Vec2>> lines;
  for (float at = gap / 2; rows ? at < GameScene::kFieldHeight : at < 960; at += gap) {
    std::vector<engine::Vec2> line;
    for (float along = 8; rows ? along <= 952 : base + along < top - 4; along += 32) {
      line.push_back(rows ? engine::Vec2(along, base + at) : engine::Vec2(at, base + along));
    }
    lines.push_back(line);
  }
  return lines;
}

// An enemy is hit by whatever touches it, so a line across a moving enemy's track would win a
// stage with the ball still in the character's hand: every bundled stage must need the drop.
class LineOnlyTest : public PlayTest, public testing::WithParamInterface<BundledStage> {};

TEST_P(LineOnlyTest, LinesWithoutTheDropDoNotClearTheStage) {
  const BundledStage& stage = GetParam();
  const std::string tmx = repositoryFile(stage.file);
  ASSERT_FALSE(tmx.empty()) << stage.file;
  for (bool rows : {true, false}) {
    SCOPED_TRACE(rows ? "rows of lines" : "columns of lines");
    prepareModel();
    open(tmx, stage.type, stage.id);
    frames(30);
    for (const std::vector<engine::Vec2>& line : grid(rows, 64)) stroke(line);
    frames(10 * 60);  // longer than any moving gimmick's round trip
    EXPECT_EQ(play->getChildByName("popupSuccess"), nullptr) << stage.file << " is cleared by lines alone";
  }
}

INSTANTIATE_TEST_SUITE_P(Bundled, LineOnlyTest, testing::ValuesIn(bundledStages()), bundledStageName);

}  // namespace
