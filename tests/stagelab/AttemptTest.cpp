#include <gtest/gtest.h>

#include "Attempt.h"

namespace {

bool same(const Attempt& a, const Attempt& b) {
  return a.script("stage 1", "") == b.script("stage 1", "") && a.shotDelays == b.shotDelays;
}

// The lab's figures must not depend on which worker played an attempt or in what order.
TEST(AttemptTest, AnAttemptDependsOnlyOnSeedStageAndNumber) {
  const AttemptMaker maker(7, AttemptMaker::Field{});
  EXPECT_TRUE(same(maker.make(11, 42), AttemptMaker(7, AttemptMaker::Field{}).make(11, 42)));
  EXPECT_FALSE(same(maker.make(11, 42), maker.make(11, 43)));
  EXPECT_FALSE(same(maker.make(11, 42), maker.make(12, 42)));
  EXPECT_FALSE(same(maker.make(11, 42), AttemptMaker(8, AttemptMaker::Field{}).make(11, 42)));
}

// Every point lies strictly inside the drawable band (a point outside breaks a stroke, as in a
// stored solution), and about one attempt in five leaves the ball in the character's hand.
TEST(AttemptTest, StrokesStayInTheBandAndSomeAttemptsDoNotDrop) {
  AttemptMaker::Field field;
  field.baseY = 227;
  const AttemptMaker maker(1, field);
  int noDrop = 0;
  const int attempts = 2000;
  for (int i = 0; i < attempts; ++i) {
    const Attempt attempt = maker.make(3, i);
    ASSERT_GE(attempt.strokes.size(), 1u);
    ASSERT_LE(attempt.strokes.size(), 3u);
    ASSERT_EQ(attempt.waitsAfterStrokes.size(), attempt.strokes.size());
    for (const auto& stroke : attempt.strokes) {
      ASSERT_GE(stroke.size(), 3u);
      for (const engine::Vec2& p : stroke) {
        ASSERT_GT(p.y, field.baseY);
        ASSERT_LT(p.y, field.baseY + field.height);
        ASSERT_GE(p.x, 0);
        ASSERT_LE(p.x, field.width);
      }
    }
    noDrop += !attempt.drops;
  }
  EXPECT_NEAR(static_cast<double>(noDrop) / attempts, AttemptMaker::kNoDropShare, 0.04);
}

TEST(AttemptTest, TheScriptReplaysTheAttempt) {
  Attempt attempt;
  attempt.firstWaitFrames = 12;
  attempt.strokes = {{{100, 500}, {200, 520}}};
  attempt.waitsAfterStrokes = {30};
  attempt.drops = false;
  EXPECT_EQ(attempt.script("event 2", "why"),
            "# why\nwait 3\nad close any\nopen event 2\nframes 12\nstroke 100 500 200 520\nframes 30\n"
            "wait 10\nexpect node //popupSuccess\nquit\n");
  attempt.drops = true;
  EXPECT_NE(attempt.script("event 2", "why").find("frames 30\ntap //button_drop\n"), std::string::npos);
}

}  // namespace
