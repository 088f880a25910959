#pragma once
#include "Manager/CurrentStage.h"
#include "Manager/UserRecords.h"

// What the end of one stage means for the player's records, on the model alone: which stage
// and area come next and what a clear writes. The scene side (popups, buttons) is StageResult.
class StageOutcome {
 public:
  static constexpr int kStagesPerArea = 9;

  // `coinStatesAtStart`: the coins the user record held when the play began.
  StageOutcome(CurrentStage stage, CoinFlags coinStatesAtStart);

  const CurrentStage& getStage() const { return stage; }
  bool isEventStage() const { return stage.type == StageType::kEvent; }
  const CoinFlags& getCoinStatesAtStart() const { return coinStatesAtStart; }

  // Normal stages only: this clear brings the area to the clears the next area needs.
  bool canOpenNextArea() const;
  bool canMoveNextStage() const;
  bool hasNextStage() const;
  // -1 when there is none.
  int getNextStageId() const;
  static bool canShowReviewPopup();
  // Normal stages 1 to 3 teach the game while the tutorial progress is at them.
  bool isInTutorialStage() const { return stage.isTutorialStage(); }
  bool isStageTutorialRunning() const;

  // Coins marked in `coinStates` that the record did not hold at the start.
  int countNewCoins(const CoinFlags& coinStates) const;
  // Records the clear in the model and marks the changed groups; the caller saves. Returns the
  // number of new coins.
  int updateUserData(const CoinFlags& coinStates, bool opensNextArea, bool cannonTutorialActive) const;

  // Clears of this stage's area still missing before the next area opens (0 when enough).
  int getRemainingClearsForNextArea() const;
  // The clears an area needs before the next one opens. The master parameter when it is
  // positive; otherwise (missing, zero, negative) every stage of the area, logged.
  static int requiredClearCount();

  static int areaOf(int stageId) { return (stageId - 1) / kStagesPerArea + 1; }
  int nextAreaId() const { return areaOf(stage.id) + 1; }

 private:
  // Cleared stages of this stage's area; this stage counts when `countSelf`.
  int countClearsInArea(bool countSelf) const;
  void advanceTutorial(bool cannonTutorialActive) const;

  CurrentStage stage;
  CoinFlags coinStatesAtStart;
};
