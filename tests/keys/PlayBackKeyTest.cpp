// The back key in level play: it pauses, and in the pause popup it resumes.
#include <gtest/gtest.h>

#include "Harness.h"
#include "Manager/GameManager.h"
#include "PlayFixture.h"
#include "SceneBase/BackKey.h"
#include "input/TouchInput.h"

namespace {

using PlayBackKeyTest = PlayTest;

// The first press opens popupPause and sets the pause flag; the second, once the popup has had its
// frames, removes the one and clears the other.
TEST_F(PlayBackKeyTest, BackPausesAndThenResumesAsThePauseButtons) {
  const std::string character = objectGroup("systemLayer", {R"(gid="1027" x="496" y="32" width="32" height="32"/>)"});
  open(stageTmx(character));
  frames(30);
  Harness harness;
  BackKey key(harness.touches());
  // The count so far is the base: pausing and resuming add one tap each, hence taps + 2 at the
  // end.
  const int taps = countPlayed("se_tap");

  ASSERT_TRUE(key.press());
  EXPECT_NE(play->getChildByName("popupPause"), nullptr);
  EXPECT_TRUE(GameManager::getInstance()->getIsPause());
  EXPECT_FALSE(key.press()) << "a second press within the frame would resume at once";
  // Moves past the frame in which a second press is refused.
  frames(30);

  ASSERT_TRUE(key.press());
  frames(60);
  EXPECT_EQ(play->getChildByName("popupPause"), nullptr);
  EXPECT_FALSE(GameManager::getInstance()->getIsPause());
  EXPECT_EQ(countPlayed("se_tap"), taps + 2) << "each press sounds as a tap on its button";
  EXPECT_EQ(harness.runningSceneClass(), "GameScene");
}

}  // namespace
