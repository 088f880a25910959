#pragma once
#include <string>
#include <vector>

#include "Manager/CurrentStage.h"

// What stage select reads from the model and the one change it makes (opening areas):
// page counts, clears, areas, the event window, button tags and area tints. No nodes here.
class StageSelectRules {
 public:
  static constexpr int kStagesPerPage = 9;
  static constexpr int kEventsPerPage = 3;
  // Button ids below this belong to the screen's own buttons.
  static constexpr int kFirstStageTag = 8;

  static int normalStageCount();
  // Normal: one page per nine stages; event: one per three valid events, at least one.
  static int getMaxPage(StageType type);
  // Event ids that are on now, ascending.
  static std::vector<int> validEventIds();
  static bool hasInSessionStageEvent();
  static bool isStageClear(StageType type, int id);
  // Coin numbers (from 1) collected in a normal stage; empty without a record.
  static std::vector<int> collectedCoins(int stageId);
  // Coins collected in an event stage.
  static int collectedEventCoins(int eventId);

  // The largest opened area id; 1 when none is opened.
  static int getCurrentUserAreaId();
  static bool isAreaOpened(int areaId);
  static bool isOpenedAreaByStageId(int stageId);
  // Opens every area that the rules allow, one after another; marks the user areas dirty
  // when one opens. Saves nothing. Returns how many opened.
  static int updateUserAreaOpened();

  // Button id and widget tag of a stage, and back.
  static int tagOfStage(StageType type, int id);
  static CurrentStage stageOfTag(int tag);

  // The tint of the page background: event pages are yellow, normal pages follow their
  // area's colour type; "" for an area without a known colour.
  static std::string backgroundColorOf(StageType type, int areaId);
  // During the first tutorial steps only the stages up to the step's own are open.
  static bool isGreyedByTutorial(int stageId);
};
