/*
 * Works out what a finished stage means for progress and writes a clear into the model. Normal
 * stages lie in areas of nine consecutive ids, and an area opens once enough stages of the one
 * before it are cleared; event stages just lead to the next valid event id. canOpenNextArea must
 * be asked before updateUserData, because recording the opened area turns its answer to false. The
 * changed groups are marked dirty and the caller saves them.
 */
#include "Game/Outcome/StageOutcome.h"

#include <utility>

#include "Manager/CoinLedger.h"
#include "Manager/GameManager.h"
#include "SceneBase/SceneVane.h"
#include "Manager/GameRules.h"
#include "base/Log.h"

namespace {

GameManager& model() { return *GameManager::getInstance(); }

// A coin without an entry counts as not collected, the same as one stored as false.
bool isCollected(const CoinFlags& coins, int id) {
  auto found = coins.find(id);
  return found != coins.end() && found->second;
}

// The smallest event stage id above `after` that is valid now; -1 when none.
int nextValidEventStage(int after) {
  const auto& events = model().stageEvents;
  // upper_bound starts strictly above `after`, and the map is in id order, so the first valid hit
  // is the smallest. With events 3, 5 and 8, after 3 and with 5 not valid, the result is 8.
  for (auto it = events.upper_bound(after); it != events.end(); ++it) {
    if (GameRules::isValidStageEvent(it->first)) return it->first;
  }
  return -1;
}

}  // namespace

// Holds its own copies of the stage and the starting coins, so later changes to the current stage
// or the player's record do not alter the answers.
StageOutcome::StageOutcome(CurrentStage stage, CoinFlags coinStatesAtStart)
    : stage(stage), coinStatesAtStart(std::move(coinStatesAtStart)) {}

// A value of zero or less would let an area open with no clears at all, hence the fallback to all
// nine stages.
int StageOutcome::requiredClearCount() {
  const int required = model().gameMaster.requiredStageClearCountForNextArea;
  if (required > 0) return required;
  engine::log(
      "StageOutcome: requiredStageClearCountForNextArea is %d; an area opens once all %d of the previous "
      "area's stages are cleared",
      required, kStagesPerArea);
  return kStagesPerArea;
}

int StageOutcome::countClearsInArea(bool countSelf) const {
  // First stage id of the area: stage 12 is in area (12 - 1) / 9 + 1 = 2, which starts at (2 - 1)
  // * 9 + 1 = 10 and runs to 18.
  const int first = (areaOf(stage.id) - 1) * kStagesPerArea + 1;
  const auto& userStages = model().userStages;
  int count = 0;
  for (int s = first; s < first + kStagesPerArea; ++s) {
    // Counts this stage without looking at its record, which may not be written yet; the continue
    // keeps a replayed stage from counting twice.
    if (countSelf && s == stage.id) {
      ++count;
      continue;
    }
    auto found = userStages.find(s);
    if (found != userStages.end() && found->second.isClear) ++count;
  }
  return count;
}

bool StageOutcome::canOpenNextArea() const {
  if (isEventStage() || stage.id <= 0) return false;
  const int next = nextAreaId();
  const auto& areas = model().areas;
  if (areas.count(next) == 0) {
    // Past the last area is the normal end of the game; a gap before it is a fault in the data.
    if (areas.empty() || next > areas.rbegin()->first) {
      engine::log("StageOutcome: area %d is the last; no further area opens", next - 1);
    } else {
      engine::log("StageOutcome: no area record %d in the master data; it cannot open", next);
    }
    return false;
  }
  auto opened = model().userAreas.find(next);
  // An area already open does not open again, so replaying a stage brings no second reward.
  if (opened != model().userAreas.end() && opened->second.isOpened) return false;
  // With 7 clears required and 6 other stages cleared, this clear makes 7 and the area opens.
  return countClearsInArea(true) >= requiredClearCount();
}

int StageOutcome::getRemainingClearsForNextArea() const {
  // Goes by the records alone, so after a clear it is right once updateUserData has run: 7
  // required and 5 recorded leave 2.
  const int remaining = requiredClearCount() - countClearsInArea(false);
  return remaining > 0 ? remaining : 0;
}

bool StageOutcome::canMoveNextStage() const {
  if (isEventStage()) return nextValidEventStage(stage.id) >= 0;
  if (!hasNextStage()) return false;
  // Inside an area the next stage is free: 12 leads to 13. Just the last stage, such as 18,
  // crosses into another area, which must be open.
  if (stage.id % kStagesPerArea != 0) return true;
  auto next = model().userAreas.find(nextAreaId());
  return next != model().userAreas.end() && next->second.isOpened;
}

bool StageOutcome::hasNextStage() const {
  // An event stage that is no longer valid, or above every valid one, has no next stage
  // either: a next button there could only lead nowhere.
  if (isEventStage()) return nextValidEventStage(stage.id) >= 0;
  // Relies on stage ids running from 1 without gaps: with 90 stages, 89 has a next one and 90 has
  // none. The test for a positive id comes first because a negative one would turn into a huge
  // size_t.
  return stage.id > 0 && static_cast<size_t>(stage.id) < model().stages.size();
}

int StageOutcome::getNextStageId() const {
  if (isEventStage()) return nextValidEventStage(stage.id);
  return hasNextStage() ? stage.id + 1 : -1;
}

bool StageOutcome::canShowReviewPopup() {
  GameManager& m = model();
  if (m.isIOSsubmitVersion()) return false;
  // At most one request per app version, and none after the player has declined for good.
  if (m.getAppVersion() == m.userReview.lastReviewVersion || m.userReview.neverShowPopupAgain) return false;
  return SceneVane::isTutorialGachaDone();
}

bool StageOutcome::isStageTutorialRunning() const { return SceneVane::isTutorialStage() && isInTutorialStage(); }

// Compares with the coins at the start of the play, not with the model's current record, so the
// result stays the same after updateUserData has overwritten that record.
int StageOutcome::countNewCoins(const CoinFlags& coinStates) const {
  int count = 0;
  for (const auto& coin : coinStates) {
    if (coin.second && !isCollected(coinStatesAtStart, coin.first)) ++count;
  }
  return count;
}

int StageOutcome::updateUserData(const CoinFlags& coinStates, bool opensNextArea, bool cannonTutorialActive) const {
  GameManager& m = model();
  const int newCoins = countNewCoins(coinStates);
  if (newCoins > 0) {
    CoinLedger::change(m.userStatus, newCoins, "coin");
    m.setDirty(UserDataType::kUserStatus);
  }
  if (opensNextArea) {
    const int next = nextAreaId();
    auto area = m.areas.find(next);
    if (area != m.areas.end() && area->second.incentiveCoin > 0) {
      CoinLedger::change(m.userStatus, area->second.incentiveCoin, "clear reward");
      m.setDirty(UserDataType::kUserStatus);
    }
    // Written even when the area has no reward or no master record; the reward above depends on
    // both.
    m.userAreas[next] = UserArea{next, true};
    m.setDirty(UserDataType::kUserArea);
  }
  if (isEventStage()) {
    m.userStageEvents[stage.id] = UserStageEvent{stage.id, true, coinStates};
    m.setDirty(UserDataType::kUserStageEvent);
  } else {
    // Replaces the whole record, so coinStates must also hold the coins collected in earlier
    // plays; one left out would be lost from the record.
    m.userStages[stage.id] = UserStage{stage.id, true, coinStates};
    m.setDirty(UserDataType::kUserStage);
  }
  advanceTutorial(cannonTutorialActive);
  return newCoins;
}

// Steps 0, 1 and 2 advance by one when normal stage 1, 2 or 3 is cleared at them. These branches
// come first: stage 2 cleared at step 1 gives 2 even with the cannon tutorial active, which
// otherwise sets 5, on event stages too.
void StageOutcome::advanceTutorial(bool cannonTutorialActive) const {
  int& step = model().userStatus.tutorialStep;
  const bool normal = !isEventStage();
  int next = step;
  if (normal && step == 0 && stage.id == 1) {
    next = 1;
  } else if (normal && step == 1 && stage.id == 2) {
    next = 2;
  } else if (normal && step == 2 && stage.id == 3) {
    next = 3;
  } else if (cannonTutorialActive) {
    next = 5;
  }
  // Without a change the user status is not marked dirty for nothing.
  if (next == step) return;
  step = next;
  model().setDirty(UserDataType::kUserStatus);
}
