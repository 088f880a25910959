#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(Bundled, BareDropTest, testing::ValuesIn(bundledStages()), bundledStageName);

}  // namespace
