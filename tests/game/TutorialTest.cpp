/*
 * Checks when the stage tutorials and the cannon tutorial appear, and how touches, the drop and
 * the shot move them on. Each test stores a tutorial step before it opens a stage, because that
 * step, together with the stage, decides what is shown. It then looks at the panel layer, the
 * hand, the arrows or the current cannon step. Touch points are given relative to the field's base
 * where they have to land on the field.
 */
#include <gtest/gtest.h>

#include "Game/BallLauncher.h"
#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/StageTutorial.h"
#include "Manager/GameManager.h"
#include "PlayFixture.h"

namespace {

using engine::Vec2;
using TutorialTest = PlayTest;
using Step = StageTutorial::CannonStep;

float base() { return GameObject::fieldBaseY(); }
const std::string kCharacter = objectGroup("systemLayer", {R"(gid="1027" x="496" y="32" width="32" height="32"/>)"});

// Writes to the shared GameManager, so it has to run before open, which reads the step while
// building the play.
void setProgress(int step) { GameManager::getInstance()->userStatus.tutorialStep = step; }

TEST_F(TutorialTest, EachStageTutorialShowsOnlyOnItsStageAtItsProgress) {
  // Progress 0, 1 and 2 belong to normal stages 1, 2 and 3. The other rows break one condition
  // each: the wrong stage, an event stage, or a progress with no stage panel. An empty layout
  // means that no layer may exist.
  const struct {
    int progress;
    StageType type;
    int stage;
    const char* layout;
  } cases[] = {
      {0, StageType::kNormal, 1, "tutorial_0.csb"},
      {1, StageType::kNormal, 2, "tutorial_1.csb"},
      {2, StageType::kNormal, 3, "tutorial_2.csb"},
      {0, StageType::kNormal, 2, ""},
      {1, StageType::kNormal, 1, ""},
      {2, StageType::kNormal, 4, ""},
      {0, StageType::kEvent, 1, ""},
      {5, StageType::kNormal, 1, ""},
  };
  for (const auto& c : cases) {
    setProgress(c.progress);
    open(stageTmx(kCharacter), c.type, c.stage);
    const bool shown = play->getTutorial().getLayer() != nullptr;
    EXPECT_EQ(shown, *c.layout != 0) << c.progress << " on stage " << c.stage;
    EXPECT_EQ(play->getTutorial().getLayoutFile(), c.layout) << c.progress << " on stage " << c.stage;
  }
}

TEST_F(TutorialTest, TheStageTutorialPanelGoesOnTouchTheHandComesAfterAStrokeAndHidesOnDrop) {
  setProgress(0);
  open(stageTmx(kCharacter));
  StageTutorial& tutorial = play->getTutorial();
  touch("began", Vec2(300, base() + 500));
  // The finger moves only 0.5 px, too little for a stroke: the panel goes, but the hand, which
  // waits for a drawn line, does not come.
  touch("ended", Vec2(300.5f, base() + 500));
  frames(120);
  EXPECT_EQ(tutorial.getLayer(), nullptr);
  EXPECT_EQ(tutorial.getHand(), nullptr);

  stroke({Vec2(300, base() + 500), Vec2(400, base() + 520), Vec2(500, base() + 540)});
  ASSERT_NE(tutorial.getHand(), nullptr);
  EXPECT_EQ(tutorial.getHand()->getRotation(), 270);
  pressDrop();
  // The drop hides the hand but does not remove it, so the pointer must still be valid here.
  EXPECT_FALSE(tutorial.getHand()->isVisible());
}

TEST_F(TutorialTest, AFirstTapOnTheDropTakesTheStagePanelAwayBeforeAnyResult) {
  setProgress(0);
  open(stageTmx(kCharacter));
  // Without this check the test would also pass if the panel had never been shown.
  ASSERT_NE(play->getTutorial().getLayer(), nullptr);
  pressDrop();
  frames(120);
  EXPECT_EQ(play->getTutorial().getLayer(), nullptr);
}

std::string cannonAt(int y) {
  return "gid=\"284\" x=\"300\" y=\"" + std::to_string(y) + "\" width=\"32\" height=\"32\"/>";
}

TEST_F(TutorialTest, TwoCannonsGiveOnePanelAndTwoArrowsTurnedBelow450) {
  setProgress(4);
  // A 3 × 3 cannon sits 16 px below its map y, and the file counts y from the top.
  const int below = static_cast<int>(GameScene::kFieldHeight - (449 - base() + 16));
  // Map y counts downwards, so `below - 1` puts the second cannon one pixel higher. The arrows
  // stand at 449 and 450, one on each side of the limit where an arrow turns over.
  open(stageTmx(kCharacter + objectGroup("objectLayer", {cannonAt(below), cannonAt(below - 1)})));
  EXPECT_TRUE(play->getTutorial().isCannonTutorialActive());
  EXPECT_EQ(play->getTutorial().getCannonStep(), Step::kPanel);
  EXPECT_EQ(play->getTutorial().getLayoutFile(), "tutorial_dialog.csb");
  int panels = 0;
  std::vector<engine::Node*> arrows;
  for (engine::Node* child : play->getChildren()) {
    // The comparison adds 1 for each panel, which shows that two cannons do not open two.
    panels += child->getName() == "tutorialLayer";
    if (child->getName() == "tutorialArrow") arrows.push_back(child);
  }
  EXPECT_EQ(panels, 1);
  ASSERT_EQ(arrows.size(), 2u);
  // The arrows come in the order of the cannons in the map, so the lower one is first.
  EXPECT_EQ(arrows[0]->getPositionY(), 449);
  EXPECT_EQ(arrows[0]->getRotation(), 180);
  EXPECT_EQ(arrows[1]->getPositionY(), 450);
  EXPECT_EQ(arrows[1]->getRotation(), 0);
  EXPECT_EQ(countLogged("pos.y: 449.000000"), 1);
}

TEST_F(TutorialTest, TheCannonTutorialWalksItsStepsFromPanelToShot) {
  setProgress(4);
  open(stageTmx(kCharacter + objectGroup("objectLayer", {cannonAt(700)})));
  StageTutorial& tutorial = play->getTutorial();
  auto* cannon = dynamic_cast<Cannon*>(play->getGimmicks().at(0));
  ASSERT_NE(cannon, nullptr);

  // A first stroke that travels dismisses the panel at its start and brings the hand at its end.
  stroke({Vec2(100, base() + 300), Vec2(200, base() + 300), Vec2(250, base() + 310)});
  EXPECT_EQ(play->getTutorial().getCannonStep(), Step::kHandAtDrop);
  ASSERT_NE(tutorial.getHand(), nullptr);
  for (engine::Node* child : play->getChildren()) {
    if (child->getName() == "tutorialArrow") {
      EXPECT_FALSE(child->isVisible());
    }
  }
  pressDrop();
  EXPECT_EQ(play->getTutorial().getCannonStep(), Step::kDropped);
  EXPECT_FALSE(tutorial.getHand()->isVisible());

  // The ball is put into the cannon directly instead of flying there, so the tutorial has to be
  // told by hand in the next call.
  EXPECT_TRUE(play->getBallLauncher().enterCannon(cannon));
  tutorial.onBallEnteredCannon();
  EXPECT_EQ(play->getTutorial().getCannonStep(), Step::kShootPanel);
  EXPECT_NE(tutorial.getLayer(), nullptr);
  // This panel gives way to the hand as soon as the touch begins. In the first phase the hand
  // waited for the end of a stroke.
  touch("began", Vec2(10, 10));
  EXPECT_EQ(play->getTutorial().getCannonStep(), Step::kHandAtShoot);
  // The drop had hidden the hand, so this step has to show it again, now for the shoot button.
  EXPECT_TRUE(tutorial.getHand()->isVisible());
  touch("ended", Vec2(10, 10));
  play->pushShoot(nullptr, engine::Widget::TouchEventType::kEnded);
  EXPECT_EQ(play->getTutorial().getCannonStep(), Step::kShot);
  EXPECT_FALSE(tutorial.getHand()->isVisible());
}

TEST_F(TutorialTest, AFirstTapInTheCannonTutorialOnlyDismissesThePanel) {
  setProgress(4);
  open(stageTmx(kCharacter + objectGroup("objectLayer", {cannonAt(700)})));
  touch("began", Vec2(300, base() + 300));
  touch("ended", Vec2(300, base() + 300));
  // The step stops short of kHandAtDrop, because a tap draws no line that could be dropped on.
  EXPECT_EQ(play->getTutorial().getCannonStep(), Step::kPanelDismissed);
  EXPECT_EQ(play->getTutorial().getHand(), nullptr);
}

}  // namespace
