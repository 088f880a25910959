/*
 * Plays small hand-written maps through a real GameScene and checks what the player would see,
 * hear and end up with. A test first sets up the model where it needs to, then opens a map,
 * presses drop, advances frames, and reads the result from scene nodes, recorded sounds and
 * captured log lines. Frames are 1/60 s, so a count of 120 is two seconds. Map positions count
 * down from the top, while scene positions count up and include the field's base offset. Some
 * tests skip the ball and hand contacts or button presses straight to the scene. The model is a
 * shared singleton, so values must be set before the step that reads them.
 */
#include <gtest/gtest.h>

#include "App/SceneTable.h"
#include "Game/BallLauncher.h"
#include "Game/Gimmick/Cannon.h"
#include "Game/Gimmick/GameObject.h"
#include "Game/Gimmick/MovingGimmick.h"
#include "Game/LineDrawer.h"
#include "Game/PlayStep.h"
#include "Game/RestingBallHint.h"
#include "Manager/GameManager.h"
#include "PlayFixture.h"
#include "SceneBase/CsbUtil.h"
#include "audio/RecordingAudioBackend.h"
#include "base/FileUtils.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/SceneRegistry.h"

namespace {

using engine::Vec2;
using PlayLoopTest = PlayTest;

// The object's x of 496 gives a ball start of 480, as the first test checks. Gimmicks the ball has
// to meet are therefore placed around x 480.
const std::string kCharacterAt480 =
    objectGroup("systemLayer", {R"(gid="1027" x="496" y="32" width="32" height="32"/>)"});
// A floor across the field, its top 56 px above the field's bottom (map files count y downwards).
const std::string kFloor = R"(type="polygon" x="0" y="1000"><polygon points="0,0 960,0 960,32 0,32"/>)";
// The field is 33 tiles of 32 px, 1056 px high, so the floor's top at map y 1000 lies 1056 - 1000
// = 56 px above its bottom. The ball's centre rests 36 px higher, at 92.
constexpr float kRestingY = 56 + 36;  // the ball's centre on the floor

// Offset from field coordinates to scene coordinates; add it to a height within the field before
// comparing it with a node's position.
float base() { return GameObject::fieldBaseY(); }

// Searches in the scene's own gimmick order and returns null when the map made none of that type,
// so callers assert on the result before using it.
GameObject* firstOfType(GameScene* play, int type) {
  for (GameObject* gimmick : play->getGimmicks()) {
    if (gimmick->getGameObjectType() == type) return gimmick;
  }
  return nullptr;
}

// Gives the shape needed to build a contact by hand. A missing node or body yields null instead of
// a crash, which lets the test fail on its own assertion.
engine::PhysicsShape* shapeOf(engine::Node* node) {
  return node && node->getPhysicsBody() ? node->getPhysicsBody()->getFirstShape() : nullptr;
}

// Follows one drop from start to rest. The ball starts above the top of the field, so reaching the
// floor proves that it went through the ceiling, and the state must still be released because
// resting on a floor ends nothing.
TEST_F(PlayLoopTest, ASceneBuildsTheStageAroundTheCharacterAndTheDroppedBallPassesTheCeilingDownwards) {
  open(stageTmx(kCharacterAt480 + objectGroup("objectLayer", {kFloor})));
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->getBallStartX(), 480);
  engine::Node* character = play->getCharacterNode();
  ASSERT_NE(character, nullptr);
  EXPECT_NE(character->getChildByName("item"), nullptr);
  EXPECT_NE(play->getChildByName("ceiling"), nullptr);
  EXPECT_EQ(play->getStageColor(), "#C5D9FF");

  pressDrop();
  ASSERT_NE(play->getBall(), nullptr);
  EXPECT_GT(play->getBall()->getPositionY(), base() + GameScene::kFieldHeight);
  frames(120);
  // Fell through the one-way ceiling and rests on the floor.
  EXPECT_NEAR(play->getBall()->getPositionY(), base() + kRestingY, 2);
  EXPECT_EQ(play->getPlayState(), GameScene::kPlayReleased);
}

// With no character object the ball start falls back to 480, half of the 960 px width. The
// character node still exists but has no children, so the drop finds no "item" to release: it logs
// once and makes no ball.
TEST_F(PlayLoopTest, AMapWithoutSystemLayerKeepsThePlaceholderAndTheMiddle) {
  open(stageTmx(objectGroup("objectLayer", {kFloor})));
  EXPECT_EQ(play->getBallStartX(), 480);
  ASSERT_NE(play->getCharacterNode(), nullptr);
  EXPECT_TRUE(play->getCharacterNode()->getChildren().empty());
  pressDrop();
  EXPECT_EQ(play->getBall(), nullptr);
  EXPECT_EQ(countLogged("no character \"item\""), 1);
}

// The second press must leave the same ball node in place and play no second throw sound. Counting
// the children named "ball" also catches an extra ball that was added to the scene without
// becoming the current one.
TEST_F(PlayLoopTest, DroppingTwiceDropsOneBall) {
  open(stageTmx(kCharacterAt480));
  pressDrop();
  engine::Node* ball = play->getBall();
  pressDrop();
  EXPECT_EQ(play->getBall(), ball);
  EXPECT_EQ(countPlayed("se_throw"), 1);
  int balls = 0;
  for (engine::Node* child : play->getChildren()) balls += child->getName() == "ball";
  EXPECT_EQ(balls, 1);
}

// Two separate rules can fail a stage, a deadly gimmick and a fall out of the field. This checks
// that the second cannot add another popup once the first has ended play.
TEST_F(PlayLoopTest, ABallKilledByANeedleThatThenFallsShowsOneFailure) {
  // A needle right under the character's hand.
  open(stageTmx(kCharacterAt480 + tileLayerWith({{{15, 3}, 194}})));
  pressDrop();
  // Stops at the frame that ends play, with a limit of 240 frames (4 s) so that a ball that never
  // dies fails the assertion below instead of looping forever.
  for (int i = 0; i < 240 && play->getPlayState() != GameScene::kPlayFinished; ++i) frames(1);
  ASSERT_EQ(play->getPlayState(), GameScene::kPlayFinished);
  EXPECT_EQ(countPlayed("se_die"), 1);
  EXPECT_EQ(play->getBall()->getOpacity(), 0);
  // Moves the dead ball down by hand to bring on the fall, then gives the scene two seconds to
  // react to it.
  play->getBall()->setPositionY(0);
  frames(120);
  EXPECT_EQ(log.count("GameScene::showFailedPopup"), 1);
  EXPECT_EQ(log.count("GameScene::showSuccessPopup"), 0);
}

// Whatever deadly gimmick lies under the character's hand, the dropped ball dies on it once: its
// sound, the ball hidden, one failure and no success.
TEST_F(PlayLoopTest, EveryDeadlyGimmickKillsTheBallOnce) {
  // Builds one half of a moving needle; the "before" and "after" objects share group "n", which
  // pairs them. The text ends after its nested properties because objectGroup adds the closing
  // object tag.
  const auto movingNeedleAt = [](const char* state, int y) {
    return std::string(R"(gid="517" type="movingNeedle" x="480" y=")") + std::to_string(y) +
           R"(" width="32" height="32"><properties><property name="group" value="n"/><property name="state" value=")" +
           state + R"("/></properties>)";
  };
  // Column 15 of the tile layer starts at 15 * 32 = 480, the same x as the two object cases, so
  // the falling ball meets each gimmick. The moving needle travels just 10 px, from y 160 to 170,
  // and stays in its path.
  const struct {
    const char* what;
    std::string layers;
  } cases[] = {
      {"needle", tileLayerWith({{{15, 3}, 194}})},
      {"moving needle", objectGroup("objectLayer", {movingNeedleAt("before", 160), movingNeedleAt("after", 170)})},
      {"black hole",
       objectGroup("objectLayer", {R"(gid="5" type="blackHole" x="480" y="160" width="32" height="32"/>)"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Sounds add up over the cases, so the count before the case is subtracted; the log is cleared
    // instead and can be compared with plain totals.
    const int diedBefore = countPlayed("se_die");
    log.clear();
    open(stageTmx(kCharacterAt480 + c.layers));
    pressDrop();
    for (int i = 0; i < 240 && play->getPlayState() != GameScene::kPlayFinished; ++i) frames(1);
    ASSERT_EQ(play->getPlayState(), GameScene::kPlayFinished);
    // Two more seconds after the end, in which a repeated death or a second popup would show.
    frames(120);
    EXPECT_EQ(countPlayed("se_die") - diedBefore, 1);
    EXPECT_EQ(play->getBall()->getOpacity(), 0);
    EXPECT_EQ(log.count("GameScene::showFailedPopup"), 1);
    EXPECT_EQ(log.count("GameScene::showSuccessPopup"), 0);
  }
}

// The map has no floor, so the ball leaves the field at the bottom. The 300 frames run well past
// the end of play, so a failure raised again on later frames would be counted too.
TEST_F(PlayLoopTest, AFallBelowTheFieldFailsOnce) {
  open(stageTmx(kCharacterAt480));
  pressDrop();
  frames(300);
  EXPECT_EQ(play->getPlayState(), GameScene::kPlayFinished);
  EXPECT_EQ(log.count("GameScene::showFailedPopup"), 1);
}

// Calls the contact handler directly with chosen normals, so no ball or character is needed. The
// handler's result says whether the contact should act as a collision.
TEST_F(PlayLoopTest, TheCeilingPassesBodiesOneWayAndStillLetsEnemiesBeHit) {
  open(stageTmx(objectGroup("objectLayer", {R"(gid="1032" type="flying" x="480" y="900" width="32" height="32"/>)",
                                            R"(gid="1032" type="flying" x="200" y="900" width="32" height="32"/>)"})));
  engine::PhysicsShape* ceiling = shapeOf(play->getChildByName("ceiling"));
  ASSERT_NE(ceiling, nullptr);
  std::vector<GameObject*> enemies = play->getGimmicks();
  ASSERT_EQ(enemies.size(), 2u);

  // The sign of the normal's y decides: (0.3, 0.01) is accepted although it is nearly sideways,
  // while (1, 0), with y exactly 0, is refused like the downward one.
  const struct {
    Vec2 normal;
    bool accepted;
  } signs[] = {{Vec2(0, 1), true}, {Vec2(0.3f, 0.01f), true}, {Vec2(0, -1), false}, {Vec2(1, 0), false}};
  for (const auto& sign : signs) {
    engine::PhysicsContact contact(ceiling, ceiling, sign.normal, 0, nullptr);
    EXPECT_EQ(play->onContactBegin(contact), sign.accepted) << sign.normal.x << "," << sign.normal.y;
  }

  // A refused contact must still count as a hit. If the ceiling rule returned before the enemy was
  // marked, an enemy touching the ceiling could not be beaten.
  for (GameObject* enemy : enemies) {
    engine::PhysicsContact contact(shapeOf(enemy->getObjectNode()), ceiling, Vec2(0, -1), 0, nullptr);
    EXPECT_FALSE(play->onContactBegin(contact));
    EXPECT_TRUE(enemy->isCollided());
  }
  EXPECT_EQ(countPlayed("se_hit"), 2);
  // The clear comes after the physics step, in the same frame.
  EXPECT_EQ(log.count("GameScene::showSuccessPopup"), 0);
  // Both enemies are already hit, yet the popup may appear only when the scene runs its next
  // frame, because the contact handler merely records the hits.
  frames(1);
  EXPECT_EQ(log.count("GameScene::showSuccessPopup"), 1);
}

// The stage is won on the last enemy hit, not on the first.
TEST_F(PlayLoopTest, TheSuccessPopupWaitsForTheLastEnemy) {
  open(stageTmx(objectGroup("objectLayer", {R"(gid="1032" type="flying" x="480" y="900" width="32" height="32"/>)",
                                            R"(gid="1032" type="flying" x="200" y="900" width="32" height="32"/>)"})));
  engine::PhysicsShape* ceiling = shapeOf(play->getChildByName("ceiling"));
  ASSERT_NE(ceiling, nullptr);
  const std::vector<GameObject*> enemies = play->getGimmicks();
  ASSERT_EQ(enemies.size(), 2u);
  // Total popups expected after each hit: none after the first enemy, one after the second. The
  // log is not cleared between hits, so a popup shown too early fails at once.
  const int shownAfter[] = {0, 1};
  for (size_t i = 0; i < enemies.size(); ++i) {
    engine::PhysicsContact contact(shapeOf(enemies[i]->getObjectNode()), ceiling, Vec2(0, -1), 0, nullptr);
    play->onContactBegin(contact);
    frames(2);
    EXPECT_EQ(log.count("GameScene::showSuccessPopup"), shownAfter[i]) << "after enemy " << i + 1;
  }
  EXPECT_EQ(play->getPlayState(), GameScene::kPlayFinished);
}

// Unlike the tests with hand-made contacts, this lets the physics step find the hit. Comparing
// popup and hit after every frame fails if the clear comes even one frame early or late.
TEST_F(PlayLoopTest, TheClearComesInTheFrameWhoseStepHitTheLastEnemy) {
  open(stageTmx(kCharacterAt480 +
                objectGroup("objectLayer", {R"(gid="1032" type="flying" x="480" y="700" width="32" height="32"/>)"})));
  GameObject* enemy = firstOfType(play, GameObject::kFlying);
  ASSERT_NE(enemy, nullptr);
  pressDrop();
  for (int i = 0; i < 600 && !enemy->isCollided(); ++i) {
    frames(1);
    EXPECT_EQ(play->getChildByName("popupSuccess") != nullptr, enemy->isCollided()) << "frame " << i;
  }
  ASSERT_TRUE(enemy->isCollided());
  EXPECT_EQ(log.count("GameScene::showSuccessPopup"), 1);
}

// The hint depends on how long the ball has rested, not on its touching the floor: after 120
// frames there is no pulse yet, and after 320 there is. The state stays released, so the hint does
// not end the stage.
TEST_F(PlayLoopTest, ABallAtRestOnTheFloorMakesTheRetryButtonPulse) {
  open(stageTmx(kCharacterAt480 + objectGroup("objectLayer", {kFloor})));
  engine::Node* retry = CsbUtil::findTarget(play->getNavigation(), "//button_retry");
  ASSERT_NE(retry, nullptr);
  pressDrop();
  frames(120);  // fallen and at rest
  EXPECT_EQ(retry->getActionByTag(RestingBallHint::kPulseTag), nullptr);
  frames(200);
  EXPECT_NE(retry->getActionByTag(RestingBallHint::kPulseTag), nullptr);
  EXPECT_EQ(play->getPlayState(), GameScene::kPlayReleased);
}

// The push falls off in a straight line across the area in the wind's direction. The area spans x
// 100 to 300, so an impulse of 10 gives 10 at x 100, 5 at 200 and 0 at 300. With -10 the upwind
// edge is the right one, and the ends swap.
TEST_F(PlayLoopTest, WindPushesFullyAtTheUpwindEdgeAndNotAtTheDownwindEdge) {
  const auto area = [](float ix, float iy) { return WindArea{engine::Rect(100, 0, 200, 100), Vec2(ix, iy)}; };
  const struct {
    float ix, iy, bx, by;
    Vec2 push;
  } cases[] = {
      {10, 0, 100, 50, Vec2(10, 0)}, {10, 0, 200, 50, Vec2(5, 0)},    {10, 0, 300, 50, Vec2(0, 0)},
      {-10, 0, 100, 50, Vec2(0, 0)}, {-10, 0, 300, 50, Vec2(-10, 0)}, {0, 8, 150, 0, Vec2(0, 8)},
      {0, 8, 150, 100, Vec2(0, 0)},  {0, -8, 150, 100, Vec2(0, -8)},
  };
  for (const auto& c : cases) {
    // The wind area is given in field coordinates but the ball's position in scene coordinates,
    // hence the base offset on the ball alone.
    const Vec2 push = PlayStep::windImpulse(area(c.ix, c.iy), Vec2(c.bx, c.by + base()));
    EXPECT_FLOAT_EQ(push.x, c.push.x) << c.ix << " at " << c.bx;
    EXPECT_FLOAT_EQ(push.y, c.push.y) << c.iy << " at " << c.by;
  }
  // An area without width or height has no distance to measure the falloff over, and must give no
  // push instead of dividing by zero.
  EXPECT_EQ(PlayStep::windImpulse(WindArea{engine::Rect(0, 0, 0, 0), Vec2(5, 5)}, Vec2(0, base())), Vec2(0, 0));
}

// The hole sits at x 0, far from the ball resting near 480, so the sound cannot depend on contact.
// The run lasts 630 frames, 10.5 s; three sounds four seconds apart fit only if the first comes
// within 2.5 s.
TEST_F(PlayLoopTest, ABlackHoleSoundsEveryFourSecondsWhereverTheBallIs) {
  open(stageTmx(
      kCharacterAt480 +
      objectGroup("objectLayer", {kFloor, R"(gid="5" type="blackHole" x="0" y="160" width="32" height="32"/>)"})));
  pressDrop();
  frames(10 * 60 + 30);
  ASSERT_NE(play->getBall(), nullptr);
  EXPECT_NEAR(play->getBall()->getPositionY(), base() + kRestingY, 2);
  EXPECT_EQ(countPlayed("se_blackhall"), 3);
}

// The area covers x 400 to 560, so the ball falling at 480 passes through it. It shares group "a"
// with the moving rectangle, and that link is what carries the trigger to the gimmick.
TEST_F(PlayLoopTest, ATriggerAreaFiresItsGroupOnce) {
  const std::string moving =
      R"(type="movingRectangle" x="600" y="600" width="96" height="32">
   <properties><property name="group" value="a"/><property name="state" value="before"/><property name="triggerType" type="int" value="2"/></properties>)";
  const std::string after = R"(type="movingRectangle" x="700" y="600" width="96" height="32">
   <properties><property name="group" value="a"/><property name="state" value="after"/></properties>)";
  const std::string area = R"(type="movingTriggerArea" x="400" y="150" width="160" height="200">
   <properties><property name="group" value="a"/></properties>)";
  open(stageTmx(kCharacterAt480 + objectGroup("objectLayer", {kFloor, moving, after, area})));
  auto* first = dynamic_cast<MovingGimmick*>(play->getGimmicks().at(0));
  ASSERT_NE(first, nullptr);
  pressDrop();
  frames(120);
  EXPECT_TRUE(first->isInAreaTriggered());
  EXPECT_TRUE(play->getTriggerAreas().at(0).fired);

  // A gimmick of the group that comes later is not triggered again by the ball still inside.
  play->addEnemy(first->properties);
  // addEnemy puts the new gimmick at the end of the list. It was made from the first one's
  // properties, so it has the same group and trigger type, and only the area's fired flag keeps it
  // from being triggered.
  auto* later = dynamic_cast<MovingGimmick*>(play->getGimmicks().back());
  frames(30);
  EXPECT_FALSE(later->isInAreaTriggered());
}

// Ten frames after the drop the ball is still falling, so any physics step taken during the pause
// would change its position.
TEST_F(PlayLoopTest, PauseStopsTheWorldAndTheMenuIsIgnoredOnceTheStageEnded) {
  open(stageTmx(kCharacterAt480 + objectGroup("objectLayer", {kFloor})));
  pressDrop();
  frames(10);
  play->pushMenu(nullptr, engine::Widget::TouchEventType::kEnded);
  engine::Node* popup = play->getChildByName("popupPause");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(GameManager::getInstance()->getIsPause());
  const Vec2 held = play->getBall()->getPosition();
  frames(30);
  EXPECT_EQ(play->getBall()->getPosition(), held);
  // Asks for the popup directly, past the menu button, to show that a second request while paused
  // adds no second popup.
  play->showPausePopup();
  int popups = 0;
  for (engine::Node* child : play->getChildren()) popups += child->getName() == "popupPause";
  EXPECT_EQ(popups, 1);

  play->pushResume(nullptr, engine::Widget::TouchEventType::kEnded);
  // The world starts again only once the popup has hidden itself, so the test allows a second
  // before it expects the ball to have moved.
  frames(60);
  EXPECT_EQ(play->getChildByName("popupPause"), nullptr);
  EXPECT_FALSE(GameManager::getInstance()->getIsPause());
  EXPECT_NE(play->getBall()->getPosition(), held);

  // Sets the ended state by hand instead of playing to a result, which leaves that state as the
  // reason why the menu does nothing.
  play->setPlayState(GameScene::kPlayFinished);
  play->pushMenu(nullptr, engine::Widget::TouchEventType::kEnded);
  EXPECT_EQ(play->getChildByName("popupPause"), nullptr);
}

// The cannon object starts at x 464 and is 32 px wide, so its centre is at 480, under the falling
// ball. It goes from Wait to Tap on the catch and to Shot on the button; between those the ball is
// hidden and held at the cannon's position.
TEST_F(PlayLoopTest, ACannonCatchesTheBallAndShootsItAlongItsBarrel) {
  open(stageTmx(kCharacterAt480 +
                objectGroup("objectLayer", {R"(gid="284" x="464" y="700" width="32" height="32"/>)"})));
  auto* cannon = dynamic_cast<Cannon*>(firstOfType(play, GameObject::kCannon));
  ASSERT_NE(cannon, nullptr);
  pressDrop();
  for (int i = 0; i < 240 && cannon->getCannonState() == Cannon::Wait; ++i) frames(1);
  ASSERT_EQ(cannon->getCannonState(), Cannon::Tap);
  EXPECT_FALSE(play->getBall()->isVisible());
  EXPECT_EQ(play->getBall()->getPosition(), cannon->getPos());
  EXPECT_EQ(countPlayed("se_canon_enter"), 1);
  play->pushShoot(nullptr, engine::Widget::TouchEventType::kEnded);
  EXPECT_TRUE(play->getBall()->isVisible());
  EXPECT_EQ(cannon->getCannonState(), Cannon::Shot);
  EXPECT_EQ(countPlayed("se_canon_fire"), 1);
  // The shot sets the ball free, but it leaves the cannon's position only when physics steps run,
  // so two frames pass before the check.
  frames(2);
  EXPECT_NE(play->getBall()->getPosition(), cannon->getPos());
}

// The file must be written before the scene opens. Stage 7's own map has no layers, so the single
// gimmick can only come from the file, which is used although its name carries another number.
TEST_F(PlayLoopTest, TheLocalMapFileReplacesTheStageMap) {
  engine::FileUtils::getInstance().writeStringToFile(
      stageTmx(objectGroup("objectLayer", {R"(gid="1032" type="flying" x="480" y="900" width="32" height="32"/>)"})),
      dir.path() + "stage0001.tmx");
  open(stageTmx(""), StageType::kNormal, 7);
  EXPECT_EQ(countLogged("load local tmx file"), 1);
  EXPECT_EQ(play->getGimmicks().size(), 1u);
}

// Each bad stage goes through a stroke, a drop and the menu, not just the opening. None may end in
// success: a map without enemies must not count as a stage whose enemies are all beaten.
TEST_F(PlayLoopTest, BadStagesAndMissingPicturesAreLoggedNotFatal) {
  const struct {
    const char* name;
    std::string tmx;
    int character;
  } cases[] = {
      {"not a map", "<nothing", 1},
      {"no layers", stageTmx(""), 1},
      {"unknown character", stageTmx(kCharacterAt480), 99},
  };
  for (const auto& c : cases) {
    // Set before opening, so the scene is built with this character; 99 has no entry in the model.
    GameManager::getInstance()->userStatus.characterId = c.character;
    open(c.tmx);
    ASSERT_NE(play, nullptr) << c.name;
    stroke({Vec2(100, 800), Vec2(300, 820)});
    pressDrop();
    frames(200);
    play->pushMenu(nullptr, engine::Widget::TouchEventType::kEnded);
    frames(5);
    EXPECT_EQ(log.count("GameScene::showSuccessPopup"), 0) << c.name;
  }
  EXPECT_GE(countLogged("has no readable map"), 1);
}

// Points the file search at an empty folder, so neither layouts nor pictures can be found. Pausing
// and resuming must still work, and the stroke must still leave exactly one line.
TEST_F(PlayLoopTest, EveryLayoutMissingStillGivesAPlayableScene) {
  testing_support::TempWritableDir empty;
  engine::FileUtils::getInstance().setSearchPaths({empty.path()});
  open(stageTmx(kCharacterAt480 + objectGroup("objectLayer", {kFloor})));
  stroke({Vec2(100, 800), Vec2(300, 820)});
  pressDrop();
  play->pushMenu(nullptr, engine::Widget::TouchEventType::kEnded);
  play->pushResume(nullptr, engine::Widget::TouchEventType::kEnded);
  frames(60);
  EXPECT_EQ(play->getLineDrawer().getChainNodes().size(), 1u);
}

}  // namespace

namespace {

// The partial case shows that a number may arrive as text: mass "20" becomes 20, while the radius
// it leaves out stays 50. Text such as "heavy" is logged and the mass stays 10. The first case
// expects a friction of 0.6 and the other four expect 1, although none of them names a friction.
TEST_F(PlayLoopTest, TheSettingDocumentOverridesOnlyWhatItSaysAndABadOneChangesNothing) {
  const struct {
    const char* name;
    const char* json;
    float mass, width, friction;
    const char* logged;
  } cases[] = {
      {"empty: the master line", "", 10, 18, 0.6f, nullptr},
      {"not JSON", "{\"ball\": ", 10, 18, 1, "err: "},
      {"partial", R"({"ball": {"mass": "20"}, "drawingLine": {"width": 9}})", 20, 9, 1, nullptr},
      {"text that is no number", R"({"ball": {"mass": "heavy"}})", 10, 18, 1, "\"ball\".\"mass\" is not a number"},
      {"not an object", "[1, 2]", 10, 18, 1, nullptr},
  };
  for (const auto& c : cases) {
    log.clear();
    PlaySettings settings;
    settings.setData(c.json);
    EXPECT_EQ(settings.ballMass, c.mass) << c.name;
    EXPECT_EQ(settings.lineWidth, c.width) << c.name;
    EXPECT_FLOAT_EQ(settings.lineFriction, c.friction) << c.name;
    EXPECT_EQ(settings.ballRadius, 50) << c.name;
    // A null entry means that the case makes no claim about the log, not that the log must be
    // empty.
    if (c.logged) {
      EXPECT_EQ(countLogged(c.logged), 1) << c.name;
    }
  }
}

// The coin nodes count from 0 and the saved flags from 1, so flag 2 lights coin_1. Flag 3 is false
// and flag 1 is absent, and both leave their nodes hidden. Of the three coin tiles only two become
// gimmicks, since the collected one is not built again.
TEST_F(PlayLoopTest, TheNavigationShowsCoinsAlreadyCollectedAndTheEventCount) {
  GameManager::getInstance()->userStages[1] = UserStage{1, false, CoinFlags{{2, true}, {3, false}}};
  open(stageTmx(tileLayerWith({{{3, 3}, 1126}, {{5, 3}, 1128}, {{7, 3}, 1130}})));
  EXPECT_EQ(play->getGimmicks().size(), 2u);
  const struct {
    const char* path;
    bool visible;
  } coins[] = {{"//coin_0", false}, {"//coin_1", true}, {"//coin_2", false}};
  for (const auto& coin : coins) {
    EXPECT_EQ(play->getBackground()->findNode(coin.path)->isVisible(), coin.visible) << coin.path;
  }

  // An event stage shows a count in place of single coins: one flag set out of the event's total
  // of 5 reads "1/5". The normal stage information is hidden and the stage colour is the event
  // one.
  GameManager::getInstance()->stageEvents[2] = StageEvent{2, "ほし", 5, "", "", "", ""};
  GameManager::getInstance()->userStageEvents[2] = UserStageEvent{2, false, CoinFlags{{1, true}}};
  open(stageTmx(""), StageType::kEvent, 2);
  std::string shown;
  ASSERT_TRUE(play->getBackground()->findNode("//label_coin")->getDisplayedText(shown));
  EXPECT_EQ(shown, "1/5");
  EXPECT_FALSE(play->getBackground()->findNode("//stage_info")->isVisible());
  EXPECT_EQ(play->getStageColor(), "#FFFB99");
}

}  // namespace

namespace {

// Callbacks from outside only set flags; the share flag lives on the scene and the video flag on
// the model. The frame step grants the reward and clears the flag, and the 30 further frames would
// reveal a flag that pays out again.
TEST_F(PlayLoopTest, RewardsFromTheShellAreTakenUpByTheFrameStepOnce) {
  open(stageTmx(kCharacterAt480));
  play->setHasCallbackShare(true);
  GameManager::getInstance()->setHasCallbackWatchVideoAd(true);
  frames(2);
  EXPECT_FALSE(play->getHasCallbackShare());
  EXPECT_FALSE(GameManager::getInstance()->getHasCallbackWatchVideoAd());
  // One coin sound for the share bonus, one for the video reward.
  EXPECT_EQ(countPlayed("se_coin_get"), 2);
  EXPECT_NE(play->getChildByName("popupVideoAdIncentive"), nullptr);
  frames(30);
  EXPECT_EQ(countPlayed("se_coin_get"), 2);
}

}  // namespace

namespace {

// Page and music follow different rules. The page turns only when the next stage lies in another
// area: stage 2 keeps page 0, stage 10 gives page 1. The main music starts only when a character
// with music of its own leaves for the stage select, so a retry keeps playing what is on.
TEST_F(PlayLoopTest, LeavingRecordsThePlayTurnsThePageForANextAreaAndStartsTheMainMusic) {
  const struct {
    const char* name;
    SceneVane::kSceneType target;
    int nextStage;
    int pageBefore, pageAfter;
    bool ownMusic;
    bool mainMusic;
  } cases[] = {
      {"retry", SceneVane::kSceneGame, 1, 0, 0, true, false},
      {"next stage, same area", SceneVane::kSceneGame, 2, 0, 0, true, false},
      {"next stage, next area", SceneVane::kSceneGame, 10, 0, 1, true, false},
      {"stage select, own music", SceneVane::kSceneStageSelect, 1, 0, 0, true, true},
      {"title, no own music", SceneVane::kSceneTitle, 1, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    open(stageTmx(kCharacterAt480));
    GameManager* model = GameManager::getInstance();
    model->characters[1].bgm = c.ownMusic ? "bgm_chara_1" : "";
    model->userStatus.currentStageSelectPage = c.pageBefore;
    // The next stage is set after stage 1 has opened, because moveScene compares it with the stage
    // being left.
    model->setCurrentStage(CurrentStage{StageType::kNormal, c.nextStage});
    // Drops the calls made while opening, so that the count below covers the departure alone.
    audio->clear();
    play->moveScene(c.target);
    EXPECT_EQ(model->getPreviousScene(), SceneVane::kSceneGame) << c.name;
    EXPECT_EQ(model->userStatus.currentStageSelectPage, c.pageAfter) << c.name;
    EXPECT_EQ(audio->callsOf("playMusic").size(), c.mainMusic ? 1u : 0u) << c.name;
    // Lets the scene change run on before the next case opens its own stage.
    frames(90);
  }
}

}  // namespace

namespace {

// Stage 1 and event 2 are the ones given maps here, so "4" is a well-formed number that must still
// be refused. "1x" has trailing text and "99999999999" does not fit an int; each bad argument must
// give no scene, not an exception.
TEST_F(PlayLoopTest, TheOpenersTakeOneStageNumberOfAStageWithAMap) {
  SceneTable::registerNames();
  GameManager::getInstance()->tileds[1] = Tiled{1, stageTmx(kCharacterAt480)};
  GameManager::getInstance()->tiledEvents[2] = TiledEvent{2, stageTmx(kCharacterAt480)};
  const struct {
    const char* name;
    engine::SceneRegistry::Args args;
    bool opens;
  } cases[] = {
      {"stage", {"1"}, true},       {"event", {"2"}, true},
      {"stage", {}, false},         {"stage", {"0"}, false},
      {"stage", {"-1"}, false},     {"stage", {"1x"}, false},
      {"stage", {"1", "2"}, false}, {"stage", {"99999999999"}, false},
      {"stage", {"4"}, false},
  };
  for (const auto& c : cases) {
    engine::RefPtr<engine::Scene> scene(engine::SceneRegistry::getInstance().create(c.name, c.args));
    EXPECT_EQ(scene.get() != nullptr, c.opens) << c.name << " " << (c.args.empty() ? "" : c.args[0]);
    // Refused cases stop here, so std::stoi below sees only arguments that the opener has accepted
    // and cannot throw on the others.
    if (!scene) continue;
    GameScene* opened = GameScene::fromScene(scene.get());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getStageId(), std::stoi(c.args[0]));
    EXPECT_EQ(opened->getIsEventStage(), std::string(c.name) == "event");
  }
}

}  // namespace
