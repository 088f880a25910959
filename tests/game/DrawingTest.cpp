/*
 * Draws strokes on an opened stage through the fixture's touch helpers and checks what the line
 * drawer makes of them: segments for the picture, chain nodes for the physics, and the drawing
 * sound. Heights are given relative to the field's base, so the cases hold wherever the field sits
 * on the screen. A stroke gathers points while it is inside the band and becomes a chain when it
 * leaves the band or the finger lifts.
 */
#include <gtest/gtest.h>

#include "Game/Gimmick/GameObject.h"
#include "Game/LineDrawer.h"
#include "PlayFixture.h"
#include "audio/RecordingAudioBackend.h"
#include "base/Clock.h"
#include "draw/DrawNode.h"
#include "physics/PhysicsBody.h"

namespace {

using engine::Vec2;
using DrawingTest = PlayTest;

float base() { return GameObject::fieldBaseY(); }
const std::string kCharacter = objectGroup("systemLayer", {R"(gid="1027" x="496" y="32" width="32" height="32"/>)"});

// Both edges are excluded: the base itself and base + 1056, which is 33 rows of 32 points. Only
// the height counts, so x = -500 and x = 2000 are still drawable. States 1 and 2 refuse a point
// that state 0 accepts.
TEST_F(DrawingTest, TheBandIsStrictlyInsideTheFieldAndOnlyWhileDrawing) {
  open(stageTmx(""));
  const struct {
    float x, y;
    int state;
    bool drawable;
  } cases[] = {
      {480, base(), 0, false},           {480, base() + 0.01f, 0, true}, {480, base() + 1056, 0, false},
      {480, base() + 1055.99f, 0, true}, {-500, base() + 500, 0, true},  {2000, base() + 500, 0, true},
      {480, base() + 500, 1, false},     {480, base() + 500, 2, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineDrawer::canDrawLine(Vec2(c.x, c.y), c.state), c.drawable)
        << c.x << "," << c.y << " state " << c.state;
  }
}

TEST_F(DrawingTest, StrokesMakeOneChainPerStretchInsideTheBand) {
  open(stageTmx(""));
  const LineDrawer& lines = play->getLineDrawer();
  const float mid = base() + 500, top = base() + 1056;
  const struct {
    const char* name;
    std::vector<Vec2> points;
    size_t segments;
    size_t chains;
  } cases[] = {
      {"tap", {Vec2(300, mid), Vec2(300, mid)}, 1, 0},
      {"inside", {Vec2(100, mid), Vec2(200, mid), Vec2(300, mid + 10)}, 2, 1},
      {"from below",
       {Vec2(100, base() - 50), Vec2(150, base() - 10), Vec2(200, base() + 40), Vec2(300, base() + 60)},
       1,
       1},
      {"out at the top", {Vec2(100, top - 60), Vec2(150, top - 20), Vec2(200, top + 30), Vec2(250, top + 60)}, 2, 1},
      {"out and back",
       {Vec2(100, top - 60), Vec2(150, top - 20), Vec2(200, top + 30), Vec2(250, top - 30), Vec2(300, top - 50)},
       3,
       2},
  };
  // The strokes pile up on one scene, so the expected numbers are running totals.
  size_t segments = 0, chains = 0;
  for (const auto& c : cases) {
    // In "out and back" the segments are 100 to 150, 150 to 200 (the first point outside) and 250
    // to 300. The way back from 200 to 250 is not drawn, which gives 3 segments and 2 chains.
    stroke(c.points);
    segments += c.segments;
    chains += c.chains;
    EXPECT_EQ(lines.getSegmentCount(), segments) << c.name;
    EXPECT_EQ(lines.getChainNodes().size(), chains) << c.name;
  }
  // A tap (the same point twice) is a zero-length segment, but no stroke touches only one point.
  touch("began", Vec2(400, mid));
  touch("ended", Vec2(400, mid));
  EXPECT_EQ(lines.getSegmentCount(), segments);
  EXPECT_EQ(lines.getChainNodes().size(), chains);
}

TEST_F(DrawingTest, ALeftStrokeChainsAtOnceFromItsPointsInsideAndDrawsToTheFirstPointOutside) {
  open(stageTmx(""));
  const LineDrawer& lines = play->getLineDrawer();
  const float top = base() + 1056;
  touch("began", Vec2(100, top - 60));
  touch("moved", Vec2(150, top - 20));
  EXPECT_EQ(lines.getStrokePoints().size(), 2u);
  touch("moved", Vec2(200, top + 30));
  EXPECT_EQ(lines.getChainNodes().size(), 1u);
  EXPECT_TRUE(lines.getStrokePoints().empty());
  // Coming back in starts a new chain at the first point inside; nothing is drawn across the edge.
  touch("moved", Vec2(250, top - 30));
  EXPECT_EQ(lines.getStrokePoints(), std::vector<Vec2>{Vec2(250, top - 30)});
  EXPECT_EQ(lines.getSegmentCount(), 2u);
  touch("ended", Vec2(250, top - 30));
  // The second stretch holds a single point, too few for a chain, so lifting the finger leaves the
  // count at 1.
  EXPECT_EQ(lines.getChainNodes().size(), 1u);
}

TEST_F(DrawingTest, AStrokeHeldThroughTheDropStaysAPictureAndItsSoundsStop) {
  open(stageTmx(kCharacter));
  const LineDrawer& lines = play->getLineDrawer();
  const float mid = base() + 400;
  touch("began", Vec2(100, mid));
  touch("moved", Vec2(200, mid));
  // The drop ends drawing while the finger is still down: the later move adds no segment, and the
  // lift makes no chain but must still stop the sound.
  pressDrop();
  touch("moved", Vec2(300, mid));
  touch("ended", Vec2(300, mid));
  EXPECT_EQ(lines.getSegmentCount(), 1u);
  EXPECT_TRUE(lines.getChainNodes().empty());
  EXPECT_EQ(audio->callsOf("stopEffect").size(), 1u);
}

TEST_F(DrawingTest, TheDrawingSoundPlaysAtMostEveryTwoSecondsAndEveryOneStopsOnLift) {
  // The clock stands still, so every sound is still playing at the lift, however long the
  // frames take here.
  engine::Clock::setFixed(1700000000);
  // Puts the system clock back however the test ends, so that later tests do not run on the fixed
  // time.
  struct Restore {
    ~Restore() { engine::Clock::useSystem(); }
  } restore;
  open(stageTmx(""));
  touch("began", Vec2(10, base() + 100));
  for (int i = 1; i <= 300; ++i) {  // five seconds, one move a frame
    touch("moved", Vec2(10 + i * 3, base() + 100 + (i % 2)));
    frames(1);
  }
  // Over five seconds the sound can start at about 0, 2 and 4 s, hence three, and the lift must
  // stop each of them.
  EXPECT_EQ(countPlayed("se_draw"), 3);
  touch("ended", Vec2(910, base() + 100));
  EXPECT_EQ(audio->callsOf("stopEffect").size(), 3u);
  EXPECT_TRUE(play->getLineDrawer().getCanPlayDrawSE());
  EXPECT_TRUE(play->getLineDrawer().getDrawSoundIds().empty());
}

TEST_F(DrawingTest, OnlyTheFirstFingerDraws) {
  open(stageTmx(""));
  const float mid = base() + 500;
  touch("began", Vec2(100, mid), 0);
  touch("moved", Vec2(150, mid), 0);
  touch("began", Vec2(600, mid), 1);
  touch("moved", Vec2(700, mid), 1);
  touch("ended", Vec2(700, mid), 1);
  touch("moved", Vec2(200, mid), 0);
  touch("ended", Vec2(200, mid), 0);
  // Finger 0 goes 100, 150, 200: two segments in one chain, unbroken by the other finger lifting
  // in between. Finger 1 begins, moves and ends but is logged once.
  EXPECT_EQ(play->getLineDrawer().getSegmentCount(), 2u);
  ASSERT_EQ(play->getLineDrawer().getChainNodes().size(), 1u);
  EXPECT_EQ(countLogged("finger 1 ignored"), 1);
}

TEST_F(DrawingTest, AChainHasTheLineMaterialAndStopsTheBall) {
  open(stageTmx(kCharacter));
  // A shallow V, 20 points deep with its lowest point at x = 480. After four seconds the ball must
  // still be above that point, so the chain has held it.
  stroke({Vec2(300, base() + 600), Vec2(480, base() + 580), Vec2(660, base() + 600)});
  engine::Node* chain = play->getLineDrawer().getChainNodes().at(0);
  ASSERT_NE(chain->getPhysicsBody(), nullptr);
  EXPECT_FALSE(chain->getPhysicsBody()->isDynamic());
  pressDrop();
  frames(240);
  EXPECT_GT(play->getBall()->getPositionY(), base() + 580);
  EXPECT_EQ(play->getPlayState(), GameScene::kPlayReleased);
}

}  // namespace
