// The rules of a stage's end on the model alone: what comes next and what a clear records.
#include "Game/Outcome/StageOutcome.h"

#include "OutcomeFixture.h"

namespace {

// Gives these tests their own suite name; the fixture supplies five required clears, 100 coins,
// tutorial step 5 and 18 stages, nine to an area.
class StageOutcomeTest : public OutcomeTest {};

struct NextCase {
  const char* label;
  StageType type;
  int id;
  // Whether area 2 has an opened user record, for event cases too.
  bool nextAreaOpened;
  bool hasNext;
  bool canMove;
  int nextId;
};

TEST_F(StageOutcomeTest, NextStageRules) {
  // Events 1 and 5 run now, 3 has ended, 7 has not begun.
  addEvent(1, "2024-05-01 00:00:00", "2024-05-31 00:00:00");
  addEvent(3, "2024-04-01 00:00:00", "2024-04-30 00:00:00");
  addEvent(5, "2024-05-01 00:00:00", "2024-05-31 00:00:00");
  addEvent(7, "2024-06-01 00:00:00", "2024-06-30 00:00:00");
  // Stage 9 shows why three answers are checked: stage 10 exists, so there is a next stage with id
  // 10, but it belongs to area 2 and can be entered only once that area is open. Without a next
  // stage the id is -1.
  const NextCase cases[] = {
      {"inside an area", StageType::kNormal, 4, false, true, true, 5},
      {"area end, next area closed", StageType::kNormal, 9, false, true, false, 10},
      {"area end, next area open", StageType::kNormal, 9, true, true, true, 10},
      {"last normal stage", StageType::kNormal, 18, true, false, false, -1},
      {"event: the next valid id, skipping an ended one", StageType::kEvent, 1, false, true, true, 5},
      {"event: an ended stage still leads to a valid one", StageType::kEvent, 3, false, true, true, 5},
      {"event: the highest valid stage", StageType::kEvent, 5, false, false, false, -1},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Drops the record left by the case before, which would otherwise keep area 2 open.
    model().userAreas.erase(2);
    if (c.nextAreaOpened) model().userAreas[2] = UserArea{2, true};
    StageOutcome outcome(CurrentStage{c.type, c.id}, {});
    EXPECT_EQ(outcome.hasNextStage(), c.hasNext);
    EXPECT_EQ(outcome.canMoveNextStage(), c.canMove);
    EXPECT_EQ(outcome.getNextStageId(), c.nextId);
  }
}

// The only event is the one just played and it has ended, so there is no valid id to lead to.
TEST_F(StageOutcomeTest, AnEventStageWithoutValidEventsHasNoNext) {
  addEvent(2, "2024-04-01 00:00:00", "2024-04-30 00:00:00");
  StageOutcome outcome(CurrentStage{StageType::kEvent, 2}, {});
  EXPECT_FALSE(outcome.hasNextStage());
  EXPECT_FALSE(outcome.canMoveNextStage());
  EXPECT_EQ(outcome.getNextStageId(), -1);
}

// One clear of `stage` on top of the stages in `cleared`, which may already contain it.
struct AreaCase {
  const char* label;
  int stage;
  std::vector<int> cleared;
  int required;
  bool dropNextAreaRecord;
  bool opens;
  int remaining;  // after the clear is recorded
};

TEST_F(StageOutcomeTest, NextAreaOpensAtTheRequiredClearCount) {
  // The count covers distinct cleared stages of the played stage's own area. For stage 12, only 10
  // and 12 lie in area 2, so 5 - 2 = 3 remain. A requirement of zero or less means all nine
  // stages: after stage 5 that leaves 9 - 5 = 4, and after stage 9 none.
  const AreaCase cases[] = {
      {"fifth clear of area 1", 5, {1, 2, 3, 4}, 5, false, true, 0},
      {"fourth clear", 4, {1, 2, 3}, 5, false, false, 1},
      {"a replayed stage counts once", 4, {1, 2, 3, 4}, 5, false, false, 1},
      {"clears of another area do not count", 12, {1, 2, 3, 4, 5, 10}, 5, false, false, 3},
      {"no master record for the next area", 13, {10, 11, 12, 14}, 5, true, false, 0},
      {"zero required falls back to the whole area", 5, {1, 2, 3, 4}, 0, false, false, 4},
      {"negative required falls back to the whole area", 9, {1, 2, 3, 4, 5, 6, 7, 8}, -3, false, true, 0},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.label);
    model().userStages.clear();
    // An area opened by an earlier case would stop this one from opening it.
    model().userAreas.erase(2);
    model().userAreas.erase(3);
    if (c.dropNextAreaRecord) model().areas.erase(3);
    for (int id : c.cleared) model().userStages[id] = UserStage{id, true, {}};
    model().gameMaster.requiredStageClearCountForNextArea = c.required;
    StageOutcome outcome(CurrentStage{StageType::kNormal, c.stage}, {});
    // Asked before the clear is recorded, so the answer has to count the stage being cleared: with
    // 1 to 4 recorded, stage 5 makes five. The remaining count is read after recording.
    EXPECT_EQ(outcome.canOpenNextArea(), c.opens);
    outcome.updateUserData({}, c.opens, false);
    EXPECT_EQ(outcome.getRemainingClearsForNextArea(), c.remaining);
    // Puts back the record that dropNextAreaRecord may have removed, for the cases that follow.
    model().areas[3] = Area{3, 80, 2};
  }
}

TEST_F(StageOutcomeTest, PastTheLastAreaIsTheEndNotAFault) {
  struct Case {
    int stage;
    int droppedArea;
    const char* logged;
  };
  // Both cases lack the next area's record, but the log tells them apart: without area 3 the
  // master data simply ends at area 2, while without area 2 there is a gap, since area 3 still
  // exists.
  const Case cases[] = {
      {18, 3, "area 2 is the last; no further area opens"},
      {9, 2, "no area record 2 in the master data; it cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    model().areas[3] = Area{3, 80, 2};
    // A copy, because the erase below destroys the original and the end of the loop restores it.
    const Area dropped = model().areas.at(c.droppedArea);
    model().areas.erase(c.droppedArea);
    testing_support::LogCapture log;
    EXPECT_FALSE(StageOutcome(CurrentStage{StageType::kNormal, c.stage}, {}).canOpenNextArea());
    EXPECT_TRUE(log.contains(c.logged));
    model().areas[c.droppedArea] = dropped;
  }
}

// Four clears plus stage 5 would meet the requirement, so only the open area can refuse the first
// check. With that record gone, only the event type can refuse the second.
TEST_F(StageOutcomeTest, AnOpenedAreaOrAnEventStageNeverOpensOneAgain) {
  clearStages({1, 2, 3, 4});
  model().userAreas[2] = UserArea{2, true};
  EXPECT_FALSE(StageOutcome(CurrentStage{StageType::kNormal, 5}, {}).canOpenNextArea());
  model().userAreas.erase(2);
  EXPECT_FALSE(StageOutcome(CurrentStage{StageType::kEvent, 5}, {}).canOpenNextArea());
}

// A missing requirement must cost the player nothing: the fault is logged, no area opens, and the
// stage still counts as cleared.
TEST_F(StageOutcomeTest, MissingRequirementIsLoggedAndTheClearStillRecorded) {
  testing_support::LogCapture log;
  model().gameMaster.requiredStageClearCountForNextArea = 0;
  StageOutcome outcome(CurrentStage{StageType::kNormal, 1}, {});
  EXPECT_FALSE(outcome.canOpenNextArea());
  outcome.updateUserData({{1, true}}, false, false);
  EXPECT_TRUE(log.contains("requiredStageClearCountForNextArea is 0"));
  EXPECT_TRUE(model().userStages[1].isClear);
}

TEST_F(StageOutcomeTest, ClearRecordsCoinsStageAndAreaOnce) {
  clearStages({1, 2, 3, 4});
  model().userStages[5] = UserStage{5, false, {{1, true}}};
  StageOutcome outcome(CurrentStage{StageType::kNormal, 5}, {{1, true}, {2, false}, {3, false}});
  const CoinFlags collected{{1, true}, {2, true}, {3, false}};
  // Returns only coins not held at the start: coin 1 was held and coin 3 missed, which leaves coin
  // 2. Area 2's gift of 50 goes to the balance but not into this number, so the balance ends at
  // 151.
  EXPECT_EQ(outcome.updateUserData(collected, true, false), 1);

  const GameManager& m = model();
  EXPECT_EQ(m.userStatus.coin, kStartCoins + 1 + 50);  // the new coin and area 2's gift
  EXPECT_TRUE(m.userAreas.at(2).isOpened);
  EXPECT_TRUE(m.userStages.at(5).isClear);
  EXPECT_EQ(m.userStages.at(5).coins, collected);
  // The fixture cleared the update flags, so these marks come from this clear alone.
  for (UserDataType type : {UserDataType::kUserStatus, UserDataType::kUserArea, UserDataType::kUserStage}) {
    EXPECT_TRUE(m.isDirty(type)) << static_cast<int>(type);
  }
  EXPECT_FALSE(m.isDirty(UserDataType::kUserStageEvent));
  // The area is open now: the next clear in it gives no second gift.
  EXPECT_FALSE(StageOutcome(CurrentStage{StageType::kNormal, 6}, {}).canOpenNextArea());
}

// Nothing new was collected, so the status stays unmarked, while the stage record is marked for
// saving even on a replay.
TEST_F(StageOutcomeTest, ReplayWithoutNewCoinsChangesNoBalance) {
  model().userStages[3] = UserStage{3, true, {{1, true}, {2, true}, {3, false}}};
  StageOutcome outcome(CurrentStage{StageType::kNormal, 3}, model().userStages[3].coins);
  EXPECT_EQ(outcome.updateUserData({{1, true}, {2, true}, {3, false}}, false, false), 0);
  EXPECT_EQ(model().userStatus.coin, kStartCoins);
  EXPECT_FALSE(model().isDirty(UserDataType::kUserStatus));
  EXPECT_TRUE(model().isDirty(UserDataType::kUserStage));
}

TEST_F(StageOutcomeTest, EventClearGoesToTheEventRecord) {
  addEvent(4, "2024-05-01 00:00:00", "2024-05-31 00:00:00");
  StageOutcome outcome(CurrentStage{StageType::kEvent, 4}, {{1, false}, {2, false}, {3, false}});
  const CoinFlags collected{{1, true}, {2, true}, {3, false}};
  outcome.updateUserData(collected, false, false);
  EXPECT_TRUE(model().userStageEvents.at(4).isClear);
  // The coins collected are stored, so that a replay does not pay them again.
  EXPECT_EQ(model().userStageEvents.at(4).coins, collected);
  EXPECT_EQ(model().userStatus.coin, kStartCoins + 2);
  // Event and normal stages share id numbers but not records; an event clear must not mark normal
  // stage 4 as cleared.
  EXPECT_EQ(model().userStages.count(4), 0u);
  EXPECT_TRUE(model().isDirty(UserDataType::kUserStageEvent));
}

struct TutorialCase {
  int step;
  StageType type;
  int stage;
  bool cannon;
  // Equal to `step` where the clear must not advance the tutorial.
  int expected;
};

TEST_F(StageOutcomeTest, ClearAdvancesTheTutorial) {
  // Steps 0 to 2 advance only on normal stages 1 to 3 respectively, so stage 2 at step 0 changes
  // nothing. Step 4 depends on the cannon flag, and step 3 is not advanced by a clear.
  const TutorialCase cases[] = {
      {0, StageType::kNormal, 1, false, 1},  {1, StageType::kNormal, 2, false, 2}, {2, StageType::kNormal, 3, false, 3},
      {0, StageType::kNormal, 2, false, 0},  {0, StageType::kEvent, 1, false, 0},  {4, StageType::kNormal, 12, true, 5},
      {4, StageType::kNormal, 12, false, 4}, {3, StageType::kNormal, 4, false, 3},
  };
  for (const TutorialCase& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step) + " stage " + std::to_string(c.stage));
    model().userStatus.tutorialStep = c.step;
    // Clears the mark of the previous case. With no coins and no area opened, a step change is the
    // only thing left that can mark the status.
    model().userDataUpdateFlags.clear();
    StageOutcome(CurrentStage{c.type, c.stage}, {}).updateUserData({}, false, c.cannon);
    EXPECT_EQ(model().userStatus.tutorialStep, c.expected);
    EXPECT_EQ(model().isDirty(UserDataType::kUserStatus), c.step != c.expected);
  }
}

struct ReviewCase {
  const char* label;
  std::string lastVersion;
  bool never;
  int tutorialStep;
  bool expected;
};

TEST_F(StageOutcomeTest, ReviewFlag) {
  // The fixture sets the app version to 1.0.0, so "0.9.0" stands for a request made in another
  // version. Of the two tutorial steps tried, 3 holds the popup back and 4 does not.
  const ReviewCase cases[] = {
      {"due", "0.9.0", false, 5, true},
      {"already asked in this version", "1.0.0", false, 5, false},
      {"never again", "0.9.0", true, 5, false},
      {"gacha tutorial still due", "0.9.0", false, 3, false},
      {"cannon tutorial due", "0.9.0", false, 4, true},
  };
  for (const ReviewCase& c : cases) {
    SCOPED_TRACE(c.label);
    model().userReview.lastReviewVersion = c.lastVersion;
    model().userReview.neverShowPopupAgain = c.never;
    model().userStatus.tutorialStep = c.tutorialStep;
    EXPECT_EQ(StageOutcome::canShowReviewPopup(), c.expected);
  }
}

}  // namespace
