/*
 * Checks that stage parts far off the field or beyond the cap are dropped, so that the opened
 * scene stays small. The scene test opens a plain stage first and counts its nodes and bodies,
 * then opens each case and compares its counts and log lines with that base. The rule test calls
 * the StageBounds functions directly and opens no stage.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Game/StageBounds.h"
#include "PlayFixture.h"
#include "physics/PhysicsBody.h"
#include "scene/Scene.h"

namespace {

using StageBoundsTest = PlayTest;

size_t nodesUnder(const engine::Node* node) {
  size_t count = 1;
  for (const engine::Node* child : node->getChildren()) count += nodesUnder(child);
  return count;
}

size_t bodiesUnder(const engine::Node* node) {
  size_t count = node->getPhysicsBody() ? 1 : 0;
  for (const engine::Node* child : node->getChildren()) count += bodiesUnder(child);
  return count;
}

// Points count from the object's place at (0, 500) with y downwards, so a point y of -1000 lies at
// map y -500. Only the inside of the object element is given, as objectGroup expects.
std::string wall(const std::string& points) {
  return R"(type="polygon" x="0" y="500"><polygon points=")" + points + R"("/>)";
}

std::vector<std::string> enemies(int count) {
  std::vector<std::string> objects;
  for (int i = 0; i < count; ++i)
    objects.push_back(R"(gid="1032" type="flying" x="512" y="400" width="32" height="32"/>)");
  return objects;
}

// Content that once hung the game or filled its memory opens with a bounded scene: the part
// past the bounds is left out, with a log line.
TEST_F(StageBoundsTest, PartsFarOffTheFieldOrPastTheCapAreLeftOutWithALogLine) {
  const std::string inField = "0,0 900,0 900,32 0,32";
  open(stageTmx(objectGroup("objectLayer", {wall(inField), enemies(1)[0]})));
  const size_t baseNodes = nodesUnder(play->getScene());
  const size_t baseBodies = bodiesUnder(play->getScene());

  // The last case has no wall: its 256 kept enemies stand against one wall and one enemy in the
  // base, which makes 254 extra bodies.
  const struct {
    const char* name;
    std::vector<std::string> objects;
    const char* logged;
    int extraBodies;  // beyond the in-field wall and the enemy
  } cases[] = {
      {"wall 1e38 x 32", {wall(inField), enemies(1)[0], wall("0,0 1e38,0 1e38,32 0,32")}, "has a point at", 0},
      {"wall 1e6 x 1e6",
       {wall(inField), enemies(1)[0], wall("0,0 1000000,0 1000000,1000000 0,1000000")},
       "outside the field; left out",
       0},
      {"wall across the whole margin",
       {wall(inField), enemies(1)[0], wall("-500,500 1400,500 1400,-1000 -500,-1000")},
       "",
       1},
      {"300 enemies", enemies(300), "a stage holds at most 256; the last 44 are left out", 254},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    open(stageTmx(objectGroup("objectLayer", c.objects)));
    // One line per stage is expected even when 44 objects are dropped, and none at all where
    // `logged` is empty.
    EXPECT_EQ(countLogged("StageBounds: "), *c.logged ? 1 : 0);
    if (*c.logged) {
      EXPECT_EQ(countLogged(c.logged), 1);
    }
    const size_t bodies = bodiesUnder(play->getScene());
    EXPECT_EQ(bodies, baseBodies + static_cast<size_t>(c.extraBodies));
    // A wall's texture covers at most the field (72 tiles), a gimmick takes a few nodes.
    EXPECT_LT(nodesUnder(play->getScene()), baseNodes + 100 + 8 * static_cast<size_t>(c.extraBodies));
  }
}

TEST(StageBoundsRuleTest, PlacesWithinTheMarginAndTheVisiblePartOfAWall) {
  EXPECT_TRUE(StageBounds::isPlaceInside(-512, 1568));
  EXPECT_FALSE(StageBounds::isPlaceInside(-513, 0));
  EXPECT_FALSE(StageBounds::isPlaceInside(0, 1e38f));
  // Every comparison with NaN is false, so the rule has to accept what is inside rather than
  // reject what is outside.
  EXPECT_FALSE(StageBounds::isPlaceInside(std::nanf(""), 0));

  // The result is in the wall's own coordinates. Placed at x 10, the wall spans -90 to 1910; cut
  // to the field's 0 to 960 and moved back by 10, that gives -10 to 950. Its y range, 950 to 1050,
  // lies within the field and stays whole.
  const engine::Rect part = StageBounds::fieldPartOf(engine::Rect(-100, -50, 2000, 100), engine::Vec2(10, 1000));
  EXPECT_EQ(part.getMinX(), -10);
  EXPECT_EQ(part.getMaxX(), 950);
  EXPECT_EQ(part.getMinY(), -50);
  EXPECT_EQ(part.getMaxY(), 50);
  // A wall wholly past the field's edge gives an empty part, not one of negative width.
  EXPECT_EQ(StageBounds::fieldPartOf(engine::Rect(0, 0, 10, 10), engine::Vec2(2000, 0)).size.width, 0);
}

}  // namespace
